// The current-account detail document on a temporary installation: the driver's pre-conditions and part
// choice, the builder engine with types 1 and 2 (staging in one unit of work, previous balances, findings),
// the written document checked against the court's schema.
#include <tuple>

#include "InstalacaoContasCorrentes.h"

#include <set>
#include "platform/db/Errors.h"
#include "monthly/SalvarRegistros.h"
#include "platform/db/Query.h"
#include "platform/xml/Esquema.h"

using namespace qvor;
namespace cco = qvor::monthly::contacorrente;

namespace {

// Root of the schema files. The tests hand kFixtures / "esquemas" to the loader as base directory
// and name the XSD by its path below it, dadoscontabeis/..., so both halves have to agree with the
// folder layout. The value comes from a macro that the build defines.
const std::filesystem::path kFixtures = QVOR_MONTHLY_XML_FIXTURES;

// Entity 1 with court code 12, its diary locked at the end of March, and the accounts of types 1
// (821110100) and 2 (111110200); every part chosen.
class ContasCorrentes : public test::InstalacaoContasCorrentes {
protected:
    // Lays down the rows that the 2026 tests share, then the test's own statements from extra.
    // plano is passed on separately to Instala and carries rows such as the valid revenue codes of
    // TABRECEITA. The base lock of 2026-03-31 is exactly the last day of March, so March can be
    // generated without touching it. A test with another fiscal year cannot use this method and
    // calls Instala itself.
    void Monta(std::vector<std::string> extra, std::vector<std::string> plano = {}) {
        std::vector<std::string> sql{
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1');",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVA) VALUES (1, 0, 1, 1, 'N', '12', '2026-03-31');",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('821110100', 0, 'C', 'N', 1);",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('111110200', 0, 'D', 'N', 2);",
        };
        // extra goes last because many tests correct the base rows by UPDATE, for instance UPDATE
        // CADCLI SET VINC_MURAVE = 'S' or UPDATE TABEMPRESA SET TRAVA = '2026-03-15'. Placed in
        // front, such a statement would meet an empty table, change no row and raise no error, and
        // the test would run with the base values.
        sql.insert(sql.end(), extra.begin(), extra.end());
        Instala(sql, kTodasAsPartes, std::move(plano));
        // The same 12 as CODMURAVE of the entity inserted above and ENTIDADE_MURAVE of the rows
        // that Armazenado stores. It is set after Instala, so a test that calls Monta again in a
        // loop gets it again in each round.
        m->TCE = "12";
    }
};

// Builds a type 1 diary entry as an SQL statement. credi, debit and fongrupo are pasted in raw, so
// a source brings its own quotes ('1') or is the word NULL, whereas data and balco are quoted
// here. The credit comes before the debit: Diario(2, "2026-03-10", "0", "200") is a debit of 200.
// Group 110 with detail 0000 gives the application code 1100000 and source 1 gives 01, the key
// that Armazenado stores. pk doubles as SEQUENCIA, which the listing prints as CONTROLE.
std::string Diario(int pk, const char* data, const char* credi, const char* debit, const char* fongrupo = "'1'",
                   const char* balco = "821110100") {
    return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
           "VINCODIGO_DET, SEQUENCIA, EVENTO, GRUPO, DISCRI) VALUES (" +
           std::to_string(pk) + ", 0, 1, '" + balco + "', '" + data + "', 4, " + credi + ", " + debit + ", " + fongrupo +
           ", '110', '0000', " + std::to_string(pk) + ", '10', '1', 'HISTORICO')";
}
// A row of an earlier month as a previous run would have staged it, with the key that Diario's
// defaults lead to: source 01, code 1100000, account 821110100. SALDOFINAL is the balance that the
// next month's opening is compared with; opening and movements are left at zero. The key comes
// from the table's generator plus 100. The calls write ::Armazenado so that lookup starts at
// namespace scope and skips the fixture class.
std::string Armazenado(const char* mes, const char* saldo) {
    return std::string("INSERT INTO ZMV_CCR_DISPONIBILIDADE (PK_ZMV_CCR_DISPONIBILIDADE, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, "
                       "MES, EXERC, CODIGO, FONTERECURSOS, CODIGOAPLICACAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, "
                       "MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (GEN_ID(GEN_ZMV_CCR_DISPONIBILIDADE, 1) + 100, 0, 1, 12, '") +
           mes + "', '2026', 0, '01', '1100000', '821110100', 0, 'C', 0, 0, " + saldo + ", 'C')";
}

TEST_F(ContasCorrentes, MarchOfTypeOneIsStagedWrittenAndValid) {
    // The whole chain on plain numbers: the credit of 500 in February becomes the opening 500.00C,
    // the March debit of 200 leaves 300.00C, and the stored February balance of 500.00 equals the
    // opening. There is nothing to report, so a log line that names DISPONIBILIDADE would be a
    // false finding.
    Monta({Diario(1, "2026-02-10", "500", "0"), Diario(2, "2026-03-10", "0", "200"), ::Armazenado("02", "500.00")});
    // Gera gives back the path of the written file, or nothing when no file came out. The message
    // streamed into ASSERT_TRUE is evaluated on failure alone, and its test for an empty log keeps
    // Memo()[0] from reading past the end there.
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << (Memo().empty() ? "" : Memo()[0]);
    EXPECT_EQ(arquivo->filename().string(), "BALANCETE-ISOLADO_2026_03_Março_CONTAS-CORRENTES_A.XML");
    // Joining amount and nature in SQL compares the staged values with their two decimals, so
    // 500.00C also says that the scale is kept. A null in one of the columns would make the whole
    // || expression null and fail the comparison.
    EXPECT_EQ(Um("SELECT SALDOINICIAL || NATINICIAL || '/' || MOVIMENTODEBITO || '/' || SALDOFINAL || NATFINAL FROM "
                 "ZMV_CCR_DISPONIBILIDADE WHERE MES = '03'"),
              "500.00C/200.00/300.00C");
    // The run also records its month in PCASP_LOG, as the two-digit text 03, the same form that
    // MES has in the staging tables.
    EXPECT_EQ(Um("SELECT REF FROM PCASP_LOG"), "03");
    // no finding of type 1 (types not built yet are named)
    for (const auto& l : Memo()) EXPECT_EQ(l.find("DISPONIBILIDADE"), std::string::npos) << l;
    const std::string xml = Le(*arquivo);
    EXPECT_NE(xml.find("<DisponibilidadeFinanceira>"), std::string::npos);
    EXPECT_NE(xml.find("<CodigoAplicacao>1100000</CodigoAplicacao>"), std::string::npos);
    EXPECT_NE(xml.find("<SaldoInicial>500.00</SaldoInicial>"), std::string::npos);
    EXPECT_NE(xml.find("MURAVE_CONTASCORRENTES_2026_A.XSD"), std::string::npos);
    // Carregar takes the schema by base directory and relative path, and ValidarArquivo returns
    // the list of violations, which is empty for a valid file. The schema's name holds the layout
    // year, and months 13 and 14 have schemas of their own, so a test for those months loads a
    // different file.
    auto esquema = qvor::xml::EsquemaXML::Carregar(kFixtures / "esquemas",
                                                   std::filesystem::path("dadoscontabeis") / "MURAVE_CONTASCORRENTES_2026_A.XSD");
    auto achados = esquema.ValidarArquivo(*arquivo);
    EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados[0].mensagem);
}

// A fiscal year up to 2014 writes the 2014 layout: its schema and its file name, the descriptor keeping
// the fiscal year.
TEST_F(ContasCorrentes, AFiscalYearUpTo2014WritesThe2014Layout) {
    // Monta cannot serve here, since it fixes the fiscal year 2026 and the lock 2026-03-31. The
    // client's MEXER, the lock and the diary date have to move to 2013 together: an entry dated in
    // another year would not belong to the month being generated, and a lock before 31 March would
    // stop the run.
    Instala({"INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2013', 'SP', '1');",
             "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVA) VALUES (1, 0, 1, 1, 'N', '12', "
             "'2013-03-31');",
             "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('821110100', 0, 'C', 'N', 1);",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, VINCODIGO_DET, "
             "SEQUENCIA, EVENTO, GRUPO, DISCRI) VALUES (1, 0, 1, '821110100', '2013-03-10', 4, 500, 0, '1', '110', '0000', 1, "
             "'10', '1', 'HISTORICO')"},
            kTodasAsPartes);
    m->TCE = "12";
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << (Memo().empty() ? "" : Memo()[0]);
    EXPECT_EQ(arquivo->filename().string(), "BALANCETE-ISOLADO_2014_03_Março_CONTAS-CORRENTES_A.XML");
    const std::string xml = Le(*arquivo);
    // The closing quote in the searched text pins the schema name to the end of its attribute
    // value, so a longer name that merely begins this way does not pass. On failure the first 600
    // characters of the file are shown.
    EXPECT_NE(xml.find("../dadoscontabeis/MURAVE_CONTASCORRENTES_2014_A.XSD\""), std::string::npos) << xml.substr(0, 600);
    EXPECT_NE(xml.find("<gen:AnoExercicio>2013</gen:AnoExercicio>"), std::string::npos);
}

// An inverted balance is a finding from the fiscal year 2014 on only.
TEST_F(ContasCorrentes, InvertedBalanceIsAFindingFrom2014On) {
    // The account has nature C, so a lone debit of 500 leaves its balance on the wrong side.
    // Client year, lock and entry date take the year of the round, the rest is equal, and the
    // number of lines that begin with AGRUPAMENTO after the type's prefix has to go from 0 in 2013
    // to 1 in 2014.
    for (const char* ano : {"2013", "2014"}) {
        SCOPED_TRACE(ano);
        const std::string a(ano);
        Instala({"INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '" + a +
                     "', 'SP', '1');",
                 "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVA) VALUES (1, 0, 1, 1, "
                 "'N', '12', '" + a + "-03-31');",
                 "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('821110100', 0, 'C', 'N', 1);",
                 "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
                 "VINCODIGO_DET) VALUES (1, 0, 1, '821110100', '" + a + "-03-10', 4, 0, 500, '1', '110', '0000')"},
                1);
        m->TCE = "12";
        ASSERT_TRUE(Gera()) << MemoTexto();
        EXPECT_EQ(ComecandoCom("DISPONIBILIDADE(1): AGRUPAMENTO").size(), a == "2014" ? 1u : 0u) << MemoTexto();
    }
}

// The server lost under a type's statements is no finding of the document: the error goes on to the run (which
// is undone whole with its own message), with no box of the server's text and no memo line.
TEST_F(ContasCorrentes, ALostServerIsNoFindingOfTheDocument) {
    Monta({Diario(1, "2026-02-10", "500", "0"), Diario(2, "2026-03-10", "0", "200")});
    auto o = Opcoes();
    // observaConsulta is called with the text and parameters of the engine's statements, so
    // throwing from it stands for a server that fails underneath one. The generator is built by
    // hand with these options and contasCorrentes is called directly, so that EXPECT_THROW sees
    // the exception itself. o is moved into the generator and has to be complete before that.
    o.observaConsulta = [](const std::string&, const monthly::ParametrosSQL&) {
        throw db::FbError("Error reading data from the connection.", {335544726});
    };
    monthly::contacorrente::TGeradorContasCorrentes g(*m, *dm, std::move(o));
    // Empties the recorded boxes so that the count of zero below speaks of this run alone. The
    // details streamed into the two checks, Ultimo() and Memo()[0], are evaluated only when there
    // is a box or a log line to show.
    dialogos.Limpa();
    EXPECT_THROW(g.contasCorrentes(), db::FbError);
    EXPECT_EQ(dialogos.Quantidade(), 0u) << dialogos.Ultimo().texto;
    EXPECT_TRUE(Memo().empty()) << Memo()[0];
}

// An entry of the month's first day belongs to the month, not to the opening balance.
TEST_F(ContasCorrentes, FirstDayOfTheMonthIsMovementNotOpeningBalance) {
    // One entry on each side of the boundary: 28 February gives the opening 500.00C, 1 March gives
    // the movement of 100.00, and 400.00C remains. Were the first day counted as earlier, the
    // opening would read 400.00C and the movement 0.00, with the same final balance.
    Monta({Diario(1, "2026-02-28", "500", "0"), Diario(2, "2026-03-01", "0", "100")});
    ASSERT_TRUE(Gera()) << MemoTexto();
    EXPECT_EQ(Um("SELECT SALDOINICIAL || NATINICIAL || '/' || MOVIMENTODEBITO || '/' || SALDOFINAL || NATFINAL FROM "
                 "ZMV_CCR_DISPONIBILIDADE WHERE MES = '03'"),
              "500.00C/100.00/400.00C");
}

TEST_F(ContasCorrentes, StoredBalanceDifferingFromTheDiaryIsLogged) {
    // The diary is one unit short of the stored month, 499 against 500.00. The finding names the
    // stored amount first and the diary's second, then the key in its staged form, 01 and 1100000
    // rather than the diary's 1, 110 and 0000. The file plays no part in this test, hence the
    // unused result of Gera.
    Monta({Diario(1, "2026-02-10", "499", "0"), Diario(2, "2026-03-10", "0", "200"), ::Armazenado("02", "500.00")});
    Gera();
    const auto memo = Memo();
    EXPECT_NE(std::find(memo.begin(), memo.end(),
                        "DISPONIBILIDADE(1): SALDO DO XML ANTERIOR (500.00) DIFERENTE DO SALDO DO DIÁRIO (499.00) (UG: 1, "
                        "CONTA: 821110100, FONTE: 01, VINCULO: 1100000)!"),
              memo.end());
}

// A diary line of type 1 with its listing columns; FONGRUPO null, so that it is listed.
std::string SemFonte(int pk, int sequencia, const char* evento, const char* grupo, int ie, const char* historico) {
    // Unlike the source in Diario, event, group and history are quoted here, so callers pass bare
    // text. Date and amounts are the same for each entry, a credit of 1 so that it carries a
    // value, which leaves kind and listing columns as the difference between two entries.
    return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
           "VINCODIGO_DET, SEQUENCIA, EVENTO, GRUPO, DISCRI) VALUES (" +
           std::to_string(pk) + ", 0, 1, '821110100', '2026-03-10', " + std::to_string(ie) + ", 1, 0, NULL, '110', '0000', " +
           std::to_string(sequencia) + ", '" + evento + "', '" + grupo + "', '" + historico + "')";
}

// The empty-key listing of type 1 comes in the order of control number, event, group, entry-kind caption
// and history.
TEST_F(ContasCorrentes, EmptyKeyListingOrderOfTypeOne) {
    // Each set of entries separates one sort key, with pk running against the wanted order.
    // Control 5 has events 10, 20 and 05, which must come as 05, 10, 20; control 8 has history B
    // before A; control 3 is inserted last but must be listed first. Control 7 shows that the
    // caption is compared and not the number: kind 4 (LANÇ.ROTINA MENSAL) precedes kind 1 (SALDO
    // DE BALANÇO).
    Monta({SemFonte(1, 5, "10", "1", 4, "H"), SemFonte(2, 5, "20", "1", 4, "H"), SemFonte(3, 5, "05", "1", 4, "H"),
           SemFonte(4, 7, "1", "1", 1, "H"), SemFonte(5, 7, "1", "1", 4, "H"),  // "LANÇ.ROTINA…" before "SALDO…"
           SemFonte(6, 8, "1", "1", 4, "B"), SemFonte(7, 8, "1", "1", 4, "A"),
           SemFonte(8, 3, "9", "2", 4, "H"), SemFonte(9, 3, "9", "1", 4, "H")});
    Gera();
    std::vector<std::string> cabecalhos;
    // rfind(text, 0) matches at position 0 or nowhere, which makes it a test for a prefix. A
    // listed entry leaves two such lines, its heading and its history, and the other lines of its
    // block are dropped. Nine entries therefore give eighteen lines, compared as one sequence.
    for (const auto& l : Memo())
        if (l.rfind("TIPO DE LANÇAMENTO: ", 0) == 0 || l.rfind("HISTÓRICO: ", 0) == 0) cabecalhos.push_back(l);
    const std::vector<std::string> esperados = {
        "TIPO DE LANÇAMENTO: LANÇ.ROTINA MENSAL -- EVENTO: 9 -- GRUPO: 1 -- CONTROLE: 3",  "HISTÓRICO: H",
        "TIPO DE LANÇAMENTO: LANÇ.ROTINA MENSAL -- EVENTO: 9 -- GRUPO: 2 -- CONTROLE: 3",  "HISTÓRICO: H",
        "TIPO DE LANÇAMENTO: LANÇ.ROTINA MENSAL -- EVENTO: 05 -- GRUPO: 1 -- CONTROLE: 5", "HISTÓRICO: H",
        "TIPO DE LANÇAMENTO: LANÇ.ROTINA MENSAL -- EVENTO: 10 -- GRUPO: 1 -- CONTROLE: 5", "HISTÓRICO: H",
        "TIPO DE LANÇAMENTO: LANÇ.ROTINA MENSAL -- EVENTO: 20 -- GRUPO: 1 -- CONTROLE: 5", "HISTÓRICO: H",
        "TIPO DE LANÇAMENTO: LANÇ.ROTINA MENSAL -- EVENTO: 1 -- GRUPO: 1 -- CONTROLE: 7",  "HISTÓRICO: H",
        "TIPO DE LANÇAMENTO: SALDO DE BALANÇO -- EVENTO: 1 -- GRUPO: 1 -- CONTROLE: 7",    "HISTÓRICO: H",
        "TIPO DE LANÇAMENTO: LANÇ.ROTINA MENSAL -- EVENTO: 1 -- GRUPO: 1 -- CONTROLE: 8",  "HISTÓRICO: A",
        "TIPO DE LANÇAMENTO: LANÇ.ROTINA MENSAL -- EVENTO: 1 -- GRUPO: 1 -- CONTROLE: 8",  "HISTÓRICO: B",
    };
    EXPECT_EQ(cabecalhos, esperados);
}

// Type 1's own finding texts: the inverted balance with the month's solution, the balance not found in the
// stored month, the stored balance that differs.
TEST_F(ContasCorrentes, FindingTextsOfTypeOne) {
    // The solution line of type 1 depends on the month: an ordinary month sends the user to the
    // routine entry menu with two choices, the closing month to the final entry menu with one.
    // Each of the first two cases expects one text and forbids the other. Lines are compared
    // letter by letter, including the two blanks before "E EFETUE" in the closing text.
    const std::string rotina =
        "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE SALDOS "
        "<DISPONIBILIDADE FINANCEIRA 82111>\" E/OU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE SALDOS <DISPONIBILIDADE "
        "FINANCEIRA SUPERÁVIT>\" E EFETUE OS DEVIDOS ACERTOS";
    const std::string final =
        "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO FINAL > VERIFICAÇÃO E AJUSTE DE SALDOS "
        "<DISPONIBILIDADE FINANCEIRA 82111>\"  E EFETUE OS DEVIDOS ACERTOS";
    // A February row that has the key of the diary entry except for the source, 02 instead of 01.
    // February is thus stored, yet the opening of 500.00 under source 01 has no row to be compared
    // with, which is the case of the balance not found.
    const std::string outraFonte =
        "INSERT INTO ZMV_CCR_DISPONIBILIDADE (PK_ZMV_CCR_DISPONIBILIDADE, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, "
        "CODIGO, FONTERECURSOS, CODIGOAPLICACAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, "
        "SALDOFINAL, NATFINAL) VALUES (900, 0, 1, 12, '02', '2026', 0, '02', '1100000', '821110100', 0, 'C', 0, 0, 500, 'C')";
    // One entry per finding: the statements to add, the month index, and the log lines that must
    // and must not appear. The index counts from zero, so 2 is March, stored as MES 03, and 12 is
    // the thirteenth month, stored as 13.
    struct Caso {
        const char* oque;
        std::vector<std::string> diario;
        int mesIndex;
        std::vector<std::string> presentes, ausentes;
    } casos[] = {
        {"inverted in March",
         {Diario(1, "2026-03-10", "0", "200")},
         2,
         {"DISPONIBILIDADE(1): AGRUPAMENTO (UG: 1, CONTA: 821110100, FONTE: 01, VINCULO: 1100000) COM SALDO FINAL DE "
          "200.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
          rotina, std::string(101, '*')},
         {final}},
        {"inverted in the closing month",
         {"UPDATE TABEMPRESA SET TRAVA = '2026-12-31'", Diario(1, "2026-12-31", "0", "200"),
          "UPDATE CONDIA_TCE SET IE = 33",
          "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, SEQUENCIA) VALUES (2, 0, 1, '999', "
          "'2026-12-31', 34, 0, 0, 2)"},
         12,
         {"DISPONIBILIDADE(1): AGRUPAMENTO (UG: 1, CONTA: 821110100, FONTE: 01, VINCULO: 1100000) COM SALDO FINAL DE "
          "200.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
          final},
         {rotina}},
        {"not found in the stored month",
         {Diario(1, "2026-02-10", "500", "0"), Diario(2, "2026-03-10", "0", "100"), outraFonte},
         2,
         {"DISPONIBILIDADE(1): AGRUPAMENTO (UG: 1, CONTA: 821110100, FONTE: 01, VINCULO: 1100000) COM SALDO: 500.00 E NÃO "
          "ENCONTRANDO NO XML ANTERIOR!"},
         {rotina}},
        {"stored balance differs",
         {Diario(1, "2026-02-10", "499", "0"), Diario(2, "2026-03-10", "0", "100"), ::Armazenado("02", "500.00")},
         2,
         {"DISPONIBILIDADE(1): SALDO DO XML ANTERIOR (500.00) DIFERENTE DO SALDO DO DIÁRIO (499.00) (UG: 1, CONTA: "
          "821110100, FONTE: 01, VINCULO: 1100000)!"},
         {rotina}},
    };
    for (const auto& c : casos) {
        // The closing case depends on the order of its statements. Diario inserts its entry with
        // kind 4, the UPDATE without a WHERE turns it into kind 33, and the entry of kind 34 is
        // inserted afterwards. Inserted earlier, that one would become 33 too, and the closing
        // month would find no final closing entry and stop with a message.
        Monta(c.diario);
        m->ComboMesIndex = c.mesIndex;
        Gera();
        const auto memo = Memo();
        // std::find compares entire lines, so a finding with one changed word or blank counts as
        // absent. The lambda in the message is called on the spot and joins the whole log into one
        // text; being part of the failure message, it runs for an absent line alone.
        for (const auto& l : c.presentes)
            EXPECT_NE(std::find(memo.begin(), memo.end(), l), memo.end()) << c.oque << ": " << l << "\n" << [&] {
                std::string t;
                for (const auto& x : memo) t += x + "\n";
                return t;
            }();
        for (const auto& l : c.ausentes)
            EXPECT_EQ(std::find(memo.begin(), memo.end(), l), memo.end()) << c.oque << ": " << l;
    }
}

TEST_F(ContasCorrentes, NullSourceIsListedAndTwoBoxesWriteNothing) {
    Monta({Diario(1, "2026-03-10", "0", "200", "NULL")});
    Gera();
    const auto memo = Memo();
    // The heading ends with a blank that belongs to the text; without it the comparison of entire
    // lines would fail. The next check names the column that has no value.
    EXPECT_NE(std::find(memo.begin(), memo.end(), "ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA "), memo.end()) << testing::PrintToString(memo);
    EXPECT_NE(std::find(memo.begin(), memo.end(), "**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio"), memo.end());

    // Parts 3 to 7 are switched off after a run with the whole set, which leaves 1 and 2. The
    // driver takes the full set or a single part; two chosen boxes bring the message and no file.
    // Tests that want part 1 alone switch off 2 to 7.
    tela->memoria.MarcaParte(3, false);
    tela->memoria.MarcaParte(4, false);
    tela->memoria.MarcaParte(5, false);
    tela->memoria.MarcaParte(6, false);
    tela->memoria.MarcaParte(7, false);
    EXPECT_FALSE(Gera());
    ASSERT_GE(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Marcar apenas 1 parte por vez!");
}

TEST_F(ContasCorrentes, AReRunReplacesTheMonthAndACancelKeepsIt) {
    Monta({Diario(1, "2026-03-10", "0", "200")});
    Gera();
    // The second run clears the month of its rows before staging them again, so the count stays at
    // 1 instead of growing to 2.
    Gera();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE MES = '03'"), "1");
    // The cancel request and the answer to its question are both prepared before Gera, because the
    // box opens in the middle of the run and needs its answer waiting. Gera then returns nothing,
    // and the row left by the second run is still counted.
    m->PedeCancelamento();
    dialogos.Responde(ui::ResultadoModal::Sim);  // "Cancelar?"
    EXPECT_FALSE(Gera());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE MES = '03'"), "1");
}

// The three client switches by fiscal year: from 2010 on each is on when its column holds "S", in 2008 and 2009
// all three are on whatever the columns hold, before 2008 all are off. Seen in the month statements of the types
// whose key then carries the application code: 5 (VINC_MURAVE), 6 (VINC_PREVRECORC_MURAVE), 12 (VINC_CRODES_MURAVE).
TEST_F(ContasCorrentes, ClientSwitchesFollowTheFiscalYear) {
    // The three switches are SQL literals with their own quotes, or the word NULL. In the table
    // 2009 with three NULLs still expects "5 6 12", 2007 with three 'S' expects an empty text, and
    // from 2010 on a single 'S' brings in its own type and neither of the others.
    struct Caso {
        const char* ano;
        const char* vinc, *prevrecorc, *crodes;
        const char* esperado;  // the types of 5, 6, 12 whose month statement reads the application code
    } casos[] = {
        {"2007", "'S'", "'S'", "'S'", ""},       {"2008", "'N'", "'N'", "'N'", "5 6 12"},
        {"2009", "NULL", "NULL", "NULL", "5 6 12"}, {"2010", "'N'", "'N'", "'N'", ""},
        {"2010", "'S'", "'N'", "'N'", "5"},       {"2011", "'N'", "'S'", "'N'", "6"},
        {"2026", "'N'", "'N'", "'S'", "12"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.ano) + " " + c.vinc + c.prevrecorc + c.crodes);
        // The lock of 2030-12-31 lies after March of each year in the table, so it does not
        // influence the result. There are no chart accounts and no diary entries: the test reads
        // the statements that the engine sends, and a month without rows sends them as well.
        Instala({std::string("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, VINC_MURAVE, "
                             "VINC_PREVRECORC_MURAVE, VINC_CRODES_MURAVE) VALUES (1, 0, 1, 'CLIENTE', '") +
                     c.ano + "', 'SP', '1', " + c.vinc + ", " + c.prevrecorc + ", " + c.crodes + ")",
                 "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVA) VALUES (1, 0, 1, "
                 "1, 'N', '12', '2030-12-31')"},
                kTodasAsPartes);
        m->TCE = "12";
        std::set<int> comCodigo;
        auto o = Opcoes();
        o.observaConsulta = [&](const std::string& sql, const monthly::ParametrosSQL& p) {
            // A statement counts when it has a CC_TAG parameter and mentions VINGRUPO, the group
            // from which the application code is made. std::get throws if the parameter holds
            // another type than int64_t, so the name is tested first. The lambda writes to
            // comCodigo by reference; the set is declared before the generator and outlives it.
            for (const auto& [nome, valor] : p)
                if (nome == "CC_TAG" && sql.find("VINGRUPO") != std::string::npos) comCodigo.insert(static_cast<int>(std::get<int64_t>(valor)));
        };
        monthly::contacorrente::TGeradorContasCorrentes g(*m, *dm, std::move(o));
        ASSERT_TRUE(g.contasCorrentes()) << MemoTexto();
        std::string vistos;
        // Types that read the code whatever the switches say, such as type 1, can be in the set as
        // well. The three in question are therefore picked out, in a fixed order that makes the
        // text comparable with esperado, for example "5 6 12".
        for (int t : {5, 6, 12})
            if (comCodigo.count(t)) vistos += (vistos.empty() ? "" : " ") + std::to_string(t);
        EXPECT_EQ(vistos, c.esperado);
    }
}

// Without a reference month the document says so and stages and writes nothing.
TEST_F(ContasCorrentes, NoMonthChosenWritesNothing) {
    Monta({Diario(1, "2026-03-10", "0", "200")});
    // Index -1 is the combo box without a selection. The message reaches the user as one box and
    // the log as the same text behind "ERRO: ". The count at the end has no condition on the
    // month, so a row staged under a wrong MES would be noticed too.
    m->ComboMesIndex = -1;
    EXPECT_FALSE(Gera());
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Informe o mês de referência!");
    EXPECT_EQ(dialogos.Ultimo().titulo, "Atenção");
    EXPECT_TRUE(NoMemo("ERRO: Informe o mês de referência!")) << MemoTexto();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE"), "0");
}

TEST_F(ContasCorrentes, LockBeforeTheMonthEndWritesNothing) {
    // The UPDATE moves the lock to the 15th, and the message names the last day of the month as
    // the date needed, 31/03/2026. The base lock, which is that very day, is enough for the other
    // March tests, so the comparison includes the day itself.
    Monta({"UPDATE TABEMPRESA SET TRAVA = '2026-03-15'", Diario(1, "2026-03-10", "0", "200")});
    EXPECT_FALSE(Gera());
    ASSERT_GE(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto,
              "XML não pode ser Gerado! Efetue o lançamento de Rotina do diário pelo menos até o dia 31/03/2026!");
    EXPECT_FALSE(std::filesystem::exists(pasta / "BALANCETE-ISOLADO_2026_03_Março_CONTAS-CORRENTES_A.XML"));
}

// A type 2 entry with credit 0. debit and dv are raw SQL; dv goes to DVCONTA_XML, the check digit
// of the account, as the word NULL or a quoted digit, while the branch's digit DVAGENCIA is NULL
// throughout. Two entries with different dv are therefore two keys that agree in bank, branch and
// account number.
std::string Bancario(int pk, const char* data, const char* debit, const char* dv) {
    return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, BANCO, AGENCIA, DVAGENCIA, "
           "CONTA_XML, DVCONTA_XML, FONGRUPO, VINGRUPO, VINCODIGO_DET) VALUES (" +
           std::to_string(pk) + ", 0, 1, '111110200', '" + data + "', 4, 0, " + debit + ", '001', '1234', NULL, '98765', " +
           dv + ", '1', '110', '0000')";
}

TEST_F(ContasCorrentes, BankAccountCheckDigitsCompareAsNullableValues) {
    // Two bank accounts 98765, one without a check digit and one with X, each with 100 in February
    // and 5 in March; February is stored for the first. In SQL a null does not equal a null, so a
    // plain comparison would report both as not found, and one that left the digits out would let
    // the stored row serve both. One finding is the outcome that tells the two keys apart.
    Monta({Bancario(1, "2026-02-10", "100", "NULL"), Bancario(2, "2026-03-10", "5", "NULL"),
           Bancario(3, "2026-02-10", "100", "'X'"), Bancario(4, "2026-03-10", "5", "'X'"),
           "INSERT INTO ZMV_CCR_BANCARIO (PK_ZMV_CCR_BANCARIO, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, CODIGO, "
           "CODIGOBANCO, CODIGOAGENCIA, DVAGENCIA, CONTACORRENTE, DVCONTACORRENTE, FONTERECURSOS, CODIGOAPLICACAO, "
           "CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES "
           "(500, 0, 1, 12, '02', '2026', 0, '001', '1234', NULL, '98765', NULL, '01', '1100000', '111110200', 0, 'D', 0, "
           "100, 100, 'D')"});
    tela->memoria.MarcaParte(2, false);
    tela->memoria.MarcaParte(3, false);
    tela->memoria.MarcaParte(4, false);
    tela->memoria.MarcaParte(5, false);
    tela->memoria.MarcaParte(6, false);
    tela->memoria.MarcaParte(7, false);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    // With a single part chosen the file name gets _Parte1 behind .XML, not in front of it.
    EXPECT_EQ(arquivo->filename().string(), "BALANCETE-ISOLADO_2026_03_Março_CONTAS-CORRENTES_A.XML_Parte1");
    int naoEncontrados = 0;
    for (const auto& l : Memo()) {
        // The stored 100 equals the opening of the account without a digit, so no line may report
        // a differing balance. The not-found line is checked up to the account number, because its
        // text does not name the digit; the count below settles how many accounts were reported.
        EXPECT_EQ(l.find("SALDO DO XML ANTERIOR"), std::string::npos) << l;
        if (l.find("E NÃO ENCONTRANDO NO XML ANTERIOR!") != std::string::npos) {
            ++naoEncontrados;
            EXPECT_EQ(l.rfind("DOMICILIOBANCARIO(2): DOMICILIO BANCÁRIO >= BANCO: 001, AGENCIA: 1234, CONTA CORRENTE: 98765,", 0), 0u) << l;
        }
    }
    EXPECT_EQ(naoEncontrados, 1);  // the row with a digit has no stored row of its own
    // Both rows keep the absent branch digit as null in the staging table, not as an empty text.
    // In the file a null digit has no element at all, while the account digit X is written as it
    // stands.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_BANCARIO WHERE MES = '03' AND DVAGENCIA IS NULL"), "2");
    const std::string xml = Le(*arquivo);
    EXPECT_EQ(xml.find("<DVAgencia>"), std::string::npos);
    EXPECT_NE(xml.find("<DVContaCorrente>X</DVContaCorrente>"), std::string::npos);
}

// A bank-domicile line of account 111110200 with its own bank columns (SQL literals).
struct LinhaBanco {
    // The tests fill the struct by position. The first four members have no default and must be
    // given, since a text left out would be a null pointer; to set a later member, those before it
    // have to be repeated. From credi on the texts are raw SQL, so a bank is written with its
    // quotes or as NULL, whereas data is bare text that Banco quotes.
    int pk;
    const char* data;
    const char* credi;
    const char* debit;
    const char* banco = "'001'";
    const char* agencia = "'1234'";
    const char* dvAgencia = "NULL";
    const char* conta = "'98765'";
    const char* dvConta = "NULL";
    const char* fonte = "'1'";
    const char* grupo = "'110'";
    const char* codigo = "'0000'";
};
std::string Banco(const LinhaBanco& l) {
    // pk goes in twice, as key and as SEQUENCIA; the heading with "CONTROLE: 1" that is expected
    // for the entry with null keys is that second use. Event 10, group 1 and the history are the
    // same for each entry.
    return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, BANCO, AGENCIA, DVAGENCIA, "
           "CONTA_XML, DVCONTA_XML, FONGRUPO, VINGRUPO, VINCODIGO_DET, SEQUENCIA, EVENTO, GRUPO, DISCRI) VALUES (" +
           std::to_string(l.pk) + ", 0, 1, '111110200', '" + l.data + "', 4, " + l.credi + ", " + l.debit + ", " +
           l.banco + ", " + l.agencia + ", " + l.dvAgencia + ", " + l.conta + ", " + l.dvConta + ", " + l.fonte + ", " +
           l.grupo + ", " + l.codigo + ", " + std::to_string(l.pk) + ", '10', '1', 'HISTORICO')";
}

// Type 2's own finding texts, its empty-key listing and the values it stages and writes: the bank as the bank
// check gives it back, the source padded to two characters, the "001" code, the check digits as read.
TEST_F(ContasCorrentes, BankDomicileFindingsListingAndWrittenValues) {
    // The middle part of the type 2 findings, shared by the cases. It names the staged values,
    // source 01 for the diary's 1 and code 1100000 for group 110 with detail 0000. The check
    // digits do not appear in it.
    const std::string conta = "BANCO: 001, AGENCIA: 1234, CONTA CORRENTE: 98765, FONTE GRUPO: 01, CÓDIGO DE APLICAÇÃO: "
                              "1100000, CONTA CONTABIL: 111110200, ENTIDADE QVOR: 1";
    // The February row for the case of differing balances: 99 stored against the 100 that the
    // diary gives. It is added in that case alone; the not-found case has the same two diary
    // entries and leaves it out.
    const std::string armazenado =
        "INSERT INTO ZMV_CCR_BANCARIO (PK_ZMV_CCR_BANCARIO, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, CODIGO, "
        "CODIGOBANCO, CODIGOAGENCIA, DVAGENCIA, CONTACORRENTE, DVCONTACORRENTE, FONTERECURSOS, CODIGOAPLICACAO, "
        "CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES "
        "(500, 0, 1, 12, '02', '2026', 0, '001', '1234', NULL, '98765', NULL, '01', '1100000', '111110200', 0, 'D', 0, "
        "99, 99, 'D')";
    // In staged, <nulo> tells a null from an empty text. The refused bank ' 5' is staged empty, so
    // the expectation begins with |01|, whereas a null bank comes out as 001 although the listing
    // reports BANCO as empty. An entry without group and detail has an empty application code,
    // 001|01||<nulo>, and source 123 stays three characters long.
    struct Caso {
        const char* oque;
        std::vector<std::string> sql;
        std::vector<std::string> linhas;  // consecutive log lines expected
        std::string ausente;              // text no log line holds
        std::string staged;               // CODIGOBANCO|FONTERECURSOS|CODIGOAPLICACAO|DVAGENCIA of March
        std::vector<std::string> escritos;  // texts of the written file
    } casos[] = {
        {"invertido",
         {Banco({1, "2026-03-10", "200", "0"})},
         {"DOMICILIOBANCARIO(2): DOMICILIO BANCÁRIO >= " + conta + " COM SALDO FINAL DE 200.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
          "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE SALDOS "
          "<DOMICILIO BANCARIO>\" E EFETUE OS DEVIDOS ACERTOS", std::string(101, '*'), "", ""},
         "NÃO ENCONTRANDO", "001|01|1100000|<nulo>", {"<Banco>001</Banco>"}},
        {"diferente",
         {Banco({1, "2026-02-10", "0", "100"}), Banco({2, "2026-03-10", "0", "5"}), armazenado},
         {"DOMICILIOBANCARIO(2): SALDO DO XML ANTERIOR (99.00) DIFERENTE DO SALDO DO DIÁRIO (100.00) PARA O DOMICILIO "
          "BANCÁRIO >= " + conta + "!"},
         "INVERTIDO", "001|01|1100000|<nulo>", {}},
        {"nao encontrado",
         {Banco({1, "2026-02-10", "0", "100"}), Banco({2, "2026-03-10", "0", "5"})},
         {"DOMICILIOBANCARIO(2): DOMICILIO BANCÁRIO >= " + conta + " COM SALDO DE 100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
         "DIFERENTE", "001|01|1100000|<nulo>", {}},
        {"banco recusado",
         {Banco({1, "2026-03-10", "0", "5", "' 5'"})},
         {"(2)DOMICILIOBANCARIO - ERRO: MÓDULO CONTAS - CONTA CORRENTE - 98765 BANCO INVÁLIDO-> 5"},
         "ERRO TAG", "|01|1100000|<nulo>", {"<Banco></Banco>", "<Banco/>"}},
        {"chaves nulas",
         {Banco({1, "2026-03-10", "0", "5", "NULL", "NULL", "NULL", "NULL"})},
         {"ERRO TAG: (2)DOMICILIOBANCARIO ", "", "", "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: 10 -- "
          "GRUPO: 1 -- CONTROLE: 1", "HISTÓRICO: HISTORICO", std::string(97, '-'),
          "**Campo Código do Banco (BANCO) não pode ser vazio", "**Campo Código da Agência (AGENCIA) não pode ser vazio",
          "**Campo Conta Corrente (CONTA_XML) não pode ser vazio", std::string(97, '=')},
         "BANCO INVÁLIDO", "001|01|1100000|<nulo>", {}},
        {"fonte longa, grupo 001, digito com branco",
         {Banco({1, "2026-03-10", "0", "5", "'001'", "'1234'", "' 7'", "'98765'", "'X '", "'123'", "'001'", "'0000'"})},
         {}, "INVERTIDO", "001|123|1100000| 7",
         {"<DVAgencia> 7</DVAgencia>", "<DVContaCorrente>X </DVContaCorrente>", "<FonteRecursos>123</FonteRecursos>",
          "<CodigoAplicacao>1100000</CodigoAplicacao>"}},
        {"sem codigo de aplicacao",
         {Banco({1, "2026-03-10", "0", "5", "'001'", "'1234'", "NULL", "'98765'", "NULL", "'1'", "NULL", "NULL"})},
         {}, "DOMICILIOBANCARIO(2)", "001|01||<nulo>", {"<CodigoAplicacao></CodigoAplicacao>", "<CodigoAplicacao/>"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.oque);
        Monta(c.sql);
        // Leaves part 1 alone. It holds types 1 to 8, so type 2 is in it, and the types of the
        // other parts add no lines to the log that is searched below.
        for (int p = 2; p <= 7; ++p) tela->memoria.MarcaParte(p, false);
        auto arquivo = Gera();
        ASSERT_TRUE(arquivo) << MemoTexto();
        const auto memo = Memo();
        // std::search wants the lines next to one another and in this order. The guard is needed
        // for the cases that expect none: for an empty pattern the function returns memo.begin(),
        // which equals memo.end() when nothing was logged, and the check would then fail.
        if (!c.linhas.empty()) {
            auto it = std::search(memo.begin(), memo.end(), c.linhas.begin(), c.linhas.end());
            EXPECT_NE(it, memo.end()) << c.linhas.front() << "\n" << MemoTexto();
        }
        // ausente must not be empty in a case, since an empty text is found at position 0 of
        // whatever line is searched.
        for (const auto& l : memo) EXPECT_EQ(l.find(c.ausente), std::string::npos) << l;
        EXPECT_EQ(Um("SELECT COALESCE(CODIGOBANCO, '<nulo>') || '|' || COALESCE(FONTERECURSOS, '<nulo>') || '|' || "
                     "COALESCE(CODIGOAPLICACAO, '<nulo>') || '|' || COALESCE(DVAGENCIA, '<nulo>') FROM ZMV_CCR_BANCARIO "
                     "WHERE MES = '03'"),
                  c.staged);
        const std::string xml = Le(*arquivo);
        // escritos has two meanings. A pair whose first text contains "></" gives the two
        // spellings of one empty element, <Banco></Banco> and <Banco/>, and one of them is enough.
        // In the other cases each text has to be in the file, as with the four texts of the case
        // with source 123.
        if (c.escritos.size() == 2 && c.escritos[0].find("></") != std::string::npos) {  // an empty element, either form
            EXPECT_TRUE(xml.find(c.escritos[0]) != std::string::npos || xml.find(c.escritos[1]) != std::string::npos) << xml;
        } else {
            for (const auto& e : c.escritos) EXPECT_NE(xml.find(e), std::string::npos) << e << "\n" << xml;
        }
    }
}

// The closing months' detail check of types 2 and 3: an account whose balance is zero lists each detail that
// still carries one, with the type's own fields; an inverted balance gets the closing months' solution line; an
// entry of the month without a key is listed (the listing runs up to the closing date).
TEST_F(ContasCorrentes, ThirteenthMonthListsBankAndCreditorDetailsOfZeroBalanceAccounts) {
    // Accounts 111110200 and 213110100 are brought to zero by opposite details, 100 and -100, 40
    // and -40. A detail's balance is debit minus credit, so 40.00 is a debit even on an account of
    // nature C. The inverted balances use other accounts, because a further entry on the first two
    // would end their zero balance. The entry of kind 34 on account 999 is the final closing entry
    // that the closing months ask for.
    Monta({"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('213110100', 0, 'C', 'N', 3);",
           Banco({1, "2026-06-10", "0", "100", "'001'", "'1234'", "'7'", "'98765'", "'X'"}),
           Banco({2, "2026-06-11", "100", "0", "'001'", "'1234'", "NULL", "'55555'", "NULL", "'2'"}),
           "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FORN_IDENT, FORN_TIPO) VALUES "
           "(3, 0, 1, '213110100', '2026-06-10', 4, 0, 40, '11', '1')",
           "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FORN_IDENT, FORN_TIPO) VALUES "
           "(4, 0, 1, '213110100', '2026-06-10', 4, 40, 0, '22', '2')",
           "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT) VALUES (9, 0, 1, '999', "
           "'2026-12-31', 34, 0, 0)",
           // inverted balances of the 13th month's own entries, on accounts of their own
           "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('111110300', 0, 'D', 'N', 2);",
           "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('213110200', 0, 'C', 'N', 3);",
           "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, BANCO, AGENCIA, CONTA_XML, "
           "FONGRUPO, VINGRUPO, VINCODIGO_DET) VALUES (5, 0, 1, '111110300', '2026-12-31', 33, 30, 0, '001', '1234', '777', "
           "'1', '110', '0000')",
           "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FORN_IDENT, FORN_TIPO) VALUES "
           "(6, 0, 1, '213110200', '2026-12-31', 33, 0, 30, '33', '1')",
           // a 13th-month entry without its supplier type is listed, though the month starts after its closing date
           "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FORN_IDENT, FORN_TIPO, SEQUENCIA, "
           "EVENTO, GRUPO, DISCRI) VALUES (7, 0, 1, '213110200', '2026-12-31', 33, 0, 1, '44', NULL, 7, '10', '1', 'HIST')"});
    for (int p = 2; p <= 7; ++p) tela->memoria.MarcaParte(p, false);
    m->ComboMesIndex = 12;
    // Turns on the check for details of accounts at zero; the tests that expect lines beginning
    // with CONTA CORRENTE set it before Gera.
    m->VERIFICA_DETALHAMENTO = true;
    ASSERT_TRUE(Gera()) << MemoTexto();
    // In the detail lines a null digit prints as nothing and leaves "DIG. AGENCIA: ;". Source,
    // group and detail appear as the diary has them, 1, 110 and 0000, not in the staged form 01
    // and 1100000. The two solution lines name the final entry menu, because the month is a
    // closing one.
    for (const std::string linha :
         {"SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO FINAL > VERIFICAÇÃO E AJUSTE DE SALDOS "
          "<DOMICILIO BANCARIO>\" E EFETUE OS DEVIDOS ACERTOS",
          "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO FINAL > VERIFICAÇÃO E AJUSTE DE SALDOS "
          "<CREDOR/FORNECEDOR>\" E EFETUE OS DEVIDOS ACERTOS",
          "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA 13º -- EVENTO: 10 -- GRUPO: 1 -- CONTROLE: 7",
          "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio",
          "ERRO TAG: (2)DOMICILIOBANCARIO ",
          "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 111110200; BANCO: 001; AGENCIA: 1234; DIG. AGENCIA: 7; CONTA: 98765; DIG. "
          "CONTA: X; FONTE GRUPO: 1; VINCULO GRUPO: 110; VINCULO CODIGO: 0000 == SALDO: 100.00",
          "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 111110200; BANCO: 001; AGENCIA: 1234; DIG. AGENCIA: ; CONTA: 55555; DIG. "
          "CONTA: ; FONTE GRUPO: 2; VINCULO GRUPO: 110; VINCULO CODIGO: 0000 == SALDO: -100.00",
          "ERRO TAG: (3)CREDORFORNECEDOR ",
          "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 213110100; DOCUMENTO: 11; TIPO DOCUMENTO: 1 == SALDO: 40.00",
          "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 213110100; DOCUMENTO: 22; TIPO DOCUMENTO: 2 == SALDO: -40.00"})
        EXPECT_TRUE(NoMemo(linha)) << linha << "\n" << MemoTexto();
}

// tipo comes before ident in the parameters but after it in the column list. Both are quoted here,
// so a null type or number needs an INSERT of its own. Account 213110100 is not in Monta's chart;
// a test that uses this entry adds it with tag 3.
std::string Fornecedor(int pk, const char* tipo, const char* ident) {
    return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FORN_IDENT, FORN_TIPO) VALUES (" +
           std::to_string(pk) + ", 0, 1, '213110100', '2026-03-10', 4, 10, 0, '" + ident + "', '" + tipo + "')";
}

TEST_F(ContasCorrentes, CreditorIsWrittenUnderTheChildOfItsType) {
    // The type decides the element: 1 gives CNPJ, 2 CPF, 4 InscricaoGenerica, and both 3 and 10
    // give IdentificacaoEspecial. The Tipo attribute has two digits, so 1 becomes 01 and 10 stays.
    // The five documents differ, which makes five rows, one for each count below.
    Monta({"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('213110100', 0, 'C', 'N', 3);",
           Fornecedor(1, "1", "11"), Fornecedor(2, "2", "22"), Fornecedor(3, "3", "33"), Fornecedor(4, "10", "44"),
           Fornecedor(5, "4", "55")});
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    const std::string xml = Le(*arquivo);
    // Counts a text by searching on from one character after the last hit. Exactly one is asked
    // for, so an element written twice fails as well as one left out.
    auto conta = [&](const std::string& t) {
        size_t n = 0;
        for (auto p = xml.find(t); p != std::string::npos; p = xml.find(t, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(conta("<gen:CNPJ Tipo=\"01\">"), 1u);
    EXPECT_EQ(conta("<gen:CPF Tipo=\"02\">"), 1u);
    EXPECT_EQ(conta("<gen:IdentificacaoEspecial Tipo=\"03\">"), 1u);
    EXPECT_EQ(conta("<gen:IdentificacaoEspecial Tipo=\"10\">"), 1u);
    EXPECT_EQ(conta("<gen:InscricaoGenerica Tipo=\"04\">"), 1u);
    auto esquema = qvor::xml::EsquemaXML::Carregar(kFixtures / "esquemas",
                                                   std::filesystem::path("dadoscontabeis") / "MURAVE_CONTASCORRENTES_2026_A.XSD");
    auto achados = esquema.ValidarArquivo(*arquivo);
    EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados[0].mensagem);
}

// Type 3's own finding texts and its supplier-type paths: a blank type is staged empty and listed nowhere, a
// null type is listed, a type is written with two digits.
TEST_F(ContasCorrentes, CreditorFindingsAndSupplierTypePaths) {
    // The type and the amounts are raw SQL, and the document is fixed at 11. Entries of one case
    // with the same type therefore share a key, and a February and a March entry give the opening
    // and the movement of one row.
    auto linha = [](int pk, const char* data, const char* tipo, const char* credi, const char* debit) {
        return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FORN_IDENT, FORN_TIPO, "
               "SEQUENCIA, EVENTO, GRUPO, DISCRI) VALUES (" + std::to_string(pk) + ", 0, 1, '213110100', '" + data +
               "', 4, " + credi + ", " + debit + ", '11', " + tipo + ", " + std::to_string(pk) + ", '10', '1', 'HIST')";
    };
    // TIPO is 01 although the diary entries say 1: a stored month holds the staged form with two
    // digits, and the lookup has to compare in that form. The stored 500.00 meets an opening of
    // 499 in the second case.
    const std::string armazenado =
        "INSERT INTO ZMV_CCR_FORNECEDOR (PK_ZMV_CCR_FORNECEDOR, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, CODIGO, "
        "TIPO, NUMERO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) "
        "VALUES (900, 0, 1, 12, '02', '2026', 0, '01', '11', '213110100', 0, 'C', 0, 0, 500.00, 'C')";
    const std::string credor = "CREDOR/FORNECEDOR >= NUMERO: 11, TIPO: 01, CONTA CONTABIL: 213110100, ENTIDADE QVOR: 1";
    // tipos is compared with a LIST over COALESCE(TIPO, '<nulo>'), so an empty expectation means a
    // row with an empty type, not a null one. Both the blank ' ' and NULL end up that way. What
    // separates them is the log: the null type is listed, the blank one is not.
    struct Caso {
        std::vector<std::string> sql;
        std::vector<std::string> linhas;   // log lines expected
        std::string ausente;               // text no log line holds
        std::string tipos;                 // the staged TIPO values
    } casos[] = {
        {{linha(1, "2026-03-10", "'1'", "0", "200")},
         {"CREDOR/FORNECEDOR(3): " + credor + " COM SALDO FINAL DE 200.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
          "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE SALDOS "
          "<CREDOR/FORNECEDOR>\" E EFETUE OS DEVIDOS ACERTOS"},
         "FORN_TIPO", "01"},
        {{linha(1, "2026-02-10", "'1'", "499", "0"), linha(2, "2026-03-10", "'1'", "1", "0"), armazenado},
         {"CREDOR/FORNECEDOR(3): SALDO DO XML ANTERIOR (500.00) DIFERENTE DO SALDO DO DIÁRIO (499.00) PARA O " + credor + "!"},
         "NÃO ENCONTRANDO", "01"},
        {{linha(1, "2026-02-10", "'1'", "100", "0"), linha(2, "2026-03-10", "'1'", "1", "0")},
         {"CREDOR/FORNECEDOR(3): " + credor + " COM SALDO DE 100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"}, "DIFERENTE", "01"},
        {{linha(1, "2026-03-10", "' '", "10", "0")}, {}, "FORN_TIPO", ""},
        {{linha(1, "2026-03-10", "NULL", "10", "0")},
         {"ERRO TAG: (3)CREDORFORNECEDOR ", "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio"}, "FORN_IDENT", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql.front());
        std::vector<std::string> sql{"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('213110100', 0, 'C', 'N', 3);"};
        sql.insert(sql.end(), c.sql.begin(), c.sql.end());
        Monta(sql);
        Gera();
        const auto memo = Memo();
        for (const auto& l : c.linhas) EXPECT_NE(std::find(memo.begin(), memo.end(), l), memo.end()) << l << "\n" << MemoTexto();
        // For the null type the forbidden text is FORN_IDENT: the document 11 is there, so the
        // listing has to name the type's column and not the document's.
        for (const auto& l : memo) EXPECT_EQ(l.find(c.ausente), std::string::npos) << l;
        EXPECT_EQ(Um("SELECT LIST(COALESCE(TIPO, '<nulo>')) FROM ZMV_CCR_FORNECEDOR WHERE MES = '03'"), c.tipos);
    }
}

// Type 3's empty-key listing: the lines in their order with the long entry-kind caption; the document number is
// staged and written as read.
TEST_F(ContasCorrentes, CreditorListingLinesAndTheNumberAsRead) {
    // Two entries: one without type and number, which must be listed with both fields, and one
    // with the number " 0011 ", whose blanks and leading zeros must survive. The first has
    // SEQUENCIA 7 and pk 1, so the heading with CONTROLE: 7 shows which of the two is printed.
    Monta({"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('213110100', 0, 'C', 'N', 3);",
           "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FORN_IDENT, FORN_TIPO, SEQUENCIA, "
           "EVENTO, GRUPO, DISCRI) VALUES (1, 0, 1, '213110100', '2026-03-10', 4, 10, 0, NULL, NULL, 7, '10', '1', 'HIST')",
           Fornecedor(2, "2", " 0011 ")});
    for (int p = 2; p <= 7; ++p) tela->memoria.MarcaParte(p, false);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << MemoTexto();
    // The block as it stands in the log, from the rule of 97 equal signs above the tag to the one
    // below the fields. The type is named before the document. Searching for it as one run also
    // settles the two empty lines after the heading.
    const std::vector<std::string> bloco{std::string(97, '='),
                                         "ERRO TAG: (3)CREDORFORNECEDOR ",
                                         "",
                                         "",
                                         "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: 10 -- GRUPO: 1 -- CONTROLE: 7",
                                         "HISTÓRICO: HIST",
                                         std::string(97, '-'),
                                         "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio",
                                         "**Campo Documento do Fornecedor (FORN_IDENT) não pode ser vazio",
                                         std::string(97, '=')};
    const auto memo = Memo();
    EXPECT_NE(std::search(memo.begin(), memo.end(), bloco.begin(), bloco.end()), memo.end()) << MemoTexto();
    // The brackets make the outer blanks visible. The condition on TIPO leaves out the row of the
    // entry without a type, which is staged in the same month.
    EXPECT_EQ(Um("SELECT '[' || NUMERO || ']' FROM ZMV_CCR_FORNECEDOR WHERE MES = '03' AND TIPO = '02'"), "[ 0011 ]");
    EXPECT_NE(Le(*arquivo).find("<gen:Numero> 0011 </gen:Numero>"), std::string::npos);
}

// The cancel question of type 3 comes after a month query with rows only: then the builder ends with its row
// being filled and the month keeps its earlier rows; a month without rows asks nothing.
TEST_F(ContasCorrentes, CreditorAsksToCancelOnlyAfterAMonthWithRows) {
    // The earlier row lies in March itself, the month about to be staged, under the number 99, so
    // that its survival or removal can be read from the list of numbers at the end.
    const std::string anterior =
        "INSERT INTO ZMV_CCR_FORNECEDOR (PK_ZMV_CCR_FORNECEDOR, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, CODIGO, "
        "TIPO, NUMERO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) "
        "VALUES (900, 0, 1, 12, '03', '2026', 0, '01', '99', '213110100', 0, 'C', 5, 0, 5, 'C')";
    for (bool comLinhas : {false, true}) {
        SCOPED_TRACE(comLinhas ? "com linhas" : "sem linhas");
        std::vector<std::string> sql{"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('213110100', 0, 'C', 'N', 3);",
                                     anterior};
        if (comLinhas) sql.push_back(Fornecedor(1, "1", "11"));
        Monta(sql);
        // The request is pending in both rounds, but an answer is queued only in the round with
        // rows. In the other no question may come, and the count of boxes below would show one.
        m->PedeCancelamento();
        if (comLinhas) dialogos.Responde(ui::ResultadoModal::Sim);  // "Cancelar?"
        test::ContextoMarco marco;
        cco::TGeradorContasCorrentes g(*m, *dm, Opcoes());
        // Type 3 is run on its own through its descriptor, without the driver, so the state read
        // afterwards is the one the builder leaves: kEstadoPreenchendo after the cancel,
        // kEstadoGerado after the month without rows.
        g.Gera(*cco::DescritorDoTipo(3), marco.ctx);
        EXPECT_EQ(dialogos.Quantidade(), comLinhas ? 1u : 0u);
        if (comLinhas) {
            EXPECT_EQ(dialogos.Ultimo().texto, "Cancelar?");
        }
        EXPECT_EQ(Estado("(3)Credor/Fornecedor"), comLinhas ? monthly::kEstadoPreenchendo : monthly::kEstadoGerado);
        // LIST over no rows is null, which Um gives as <nulo>. The month without entries has thus
        // been cleared of its earlier row, while the cancelled one still holds 99.
        EXPECT_EQ(Um("SELECT LIST(NUMERO) FROM ZMV_CCR_FORNECEDOR WHERE MES = '03'"), comLinhas ? "99" : "<nulo>");
    }
}

TEST_F(ContasCorrentes, NonNumericSupplierTypeEndsTheDocumentWithAnError) {
    // 'A' cannot be turned into the two-digit type. That is an error of the whole document and not
    // a finding: the log has a line that begins with "ERRO: " and quotes the value, there is no
    // file, and the table has no row.
    Monta({"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('213110100', 0, 'C', 'N', 3);",
           Fornecedor(1, "A", "11")});
    EXPECT_FALSE(Gera());
    const auto memo = Memo();
    EXPECT_TRUE(std::any_of(memo.begin(), memo.end(), [](const std::string& l) { return l.rfind("ERRO: ", 0) == 0 && l.find("'A'") != std::string::npos; }));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_FORNECEDOR"), "0");
}

std::string Receita(int pk, int ug, const char* balco, const char* data, const char* codre) {
    // A credit of 10 on a revenue account; codre is quoted here and so cannot be null. ug is a
    // parameter because the normalisation has to be seen to spare another entity's entries. The
    // revenue accounts are not in Monta's chart, so a test adds them itself.
    return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, CODRE) VALUES (" +
           std::to_string(pk) + ", 0, " + std::to_string(ug) + ", '" + balco + "', '" + data + "', 4, 10, 0, '" + codre + "')";
}

TEST_F(ContasCorrentes, RevenueCodesAreNormalisedForTheRunAndCheckedAgainstTheList) {
    // Entries 1, 6 and 7 are normalised: 1.1.1.2.50.0.1 loses its points and becomes 11125001, and
    // the ten characters 1112500111 are cut to the same eight. Entry 3 stays, having nine
    // characters and no point; entry 2 is dated after the month, and entry 4 belongs to entity 2.
    // Entry 6, dated 31 March, shows that the last day is included.
    Monta({"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('621300000', 0, 'C', 'N', 18);",
           "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('621100000', 0, 'C', 'N', 4);",
           "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (2, 0, 2, 2, 'N', '20');",
           "UPDATE TABEMPRESA SET TRAVADIARIO = '2026-03-31'",
           Receita(1, 1, "621300000", "2026-03-10", "1.1.1.2.50.0.1"), Receita(2, 1, "621300000", "2026-04-10", "1.1.1.2.50.0.1"),
           Receita(3, 1, "621300000", "2026-03-10", "111250011"), Receita(4, 2, "621300000", "2026-03-10", "1.1.1.2.50.0.1"),
           Receita(5, 1, "621100000", "2026-03-10", "99999999"),
           // the period's last day; ten characters without a point
           Receita(6, 1, "621300000", "2026-03-31", "1.1.1.2.50.0.2"), Receita(7, 1, "621300000", "2026-03-10", "1112500111")});
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(Um("SELECT CODRE FROM CONDIA_TCE WHERE PK_CONDIA_TCE = 1"), "11125001");
    EXPECT_EQ(Um("SELECT CODRE FROM CONDIA_TCE WHERE PK_CONDIA_TCE = 6"), "11125002");
    EXPECT_EQ(Um("SELECT CODRE FROM CONDIA_TCE WHERE PK_CONDIA_TCE = 7"), "11125001");
    EXPECT_EQ(Um("SELECT CODRE FROM CONDIA_TCE WHERE PK_CONDIA_TCE = 2"), "1.1.1.2.50.0.1");
    EXPECT_EQ(Um("SELECT CODRE FROM CONDIA_TCE WHERE PK_CONDIA_TCE = 3"), "111250011");
    EXPECT_EQ(Um("SELECT CODRE FROM CONDIA_TCE WHERE PK_CONDIA_TCE = 4"), "1.1.1.2.50.0.1");
    // The diary lock has the same date after the run as before it, although entries up to that day
    // were rewritten. Um prints a date as day/month/year.
    EXPECT_EQ(Um("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "31/03/2026");
    const auto memo = Memo();
    EXPECT_NE(std::find(memo.begin(), memo.end(),
                        "(4)IDENTIFICADORRECEITAS - Alerta Indicativo: Código de Receita 99999999 não pertence ao ementário "
                        "do Exercício (ver lançamentos da Conta Contábil 621100000) "),
              memo.end());
    // Entry 5 is the one on the account with tag 4, so it alone is staged as a revenue identifier.
    // An unknown code earns an alert, yet it is staged and written all the same.
    EXPECT_EQ(Um("SELECT CLASSIFICACAO FROM ZMV_CCR_IDENTRECEITA WHERE MES = '03'"), "99999999");
    EXPECT_NE(Le(*arquivo).find("<ClassificacaoEconomicaReceita>99999999</ClassificacaoEconomicaReceita>"), std::string::npos);
}

// When the normalised revenue codes cannot be written, nothing of it stays: the codes and the diary lock date are
// as before, and the run ends with an error and writes no file.
TEST_F(ContasCorrentes, RevenueCodesThatCannotBeWrittenLeaveTheDiaryAndItsLockAsTheyWere) {
    Monta({"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('621300000', 0, 'C', 'N', 18);",
           "UPDATE TABEMPRESA SET TRAVADIARIO = '2026-03-31'",
           Receita(1, 1, "621300000", "2026-03-10", "1.1.1.2.50.0.1")});
    inst->Fiscal().ExecuteImmediate("CREATE EXCEPTION E_CODRE_RECUSADO 'recusado'");
    // The trigger refuses an update that changes CODRE and lets others through; IS DISTINCT FROM
    // is a comparison that also works with nulls. The refusal comes when 1.1.1.2.50.0.1 would be
    // replaced by 11125001. TABEMPRESA has no such trigger, so the lock date read below shows what
    // the run itself left there.
    inst->Fiscal().ExecuteImmediate("CREATE TRIGGER T_CODRE_RECUSADO FOR CONDIA_TCE BEFORE UPDATE AS BEGIN IF (NEW.CODRE "
                                    "IS DISTINCT FROM OLD.CODRE) THEN EXCEPTION E_CODRE_RECUSADO; END");
    inst->CloseAll();
    EXPECT_FALSE(Gera());
    EXPECT_EQ(Um("SELECT CODRE FROM CONDIA_TCE WHERE PK_CONDIA_TCE = 1"), "1.1.1.2.50.0.1");
    EXPECT_EQ(Um("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "31/03/2026");
    EXPECT_FALSE(ComecandoCom("ERRO: ").empty()) << MemoTexto();
    // The whole folder is checked and not just the usual file name, so a file left under some
    // other name would be noticed as well.
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
}

// Type 1's keys: the source read as a whole number with at least two digits after any sign, the application
// code "1100000" for group "001" whatever its detail, else the group followed by the trimmed detail; a row
// without application code is staged, written without the CodigoAplicacao element and listed.
TEST_F(ContasCorrentes, TypeOneKeysFromSourceGroupAndDetail) {
    auto linha = [](int pk, const char* fonte, const char* grupo, const char* detalhe) {
        return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
               "VINCODIGO_DET, SEQUENCIA, EVENTO, GRUPO, DISCRI) VALUES (" + std::to_string(pk) +
               ", 0, 1, '821110100', '2026-03-10', 4, 10, 0, " + fonte + ", " + grupo + ", " + detalhe + ", " +
               std::to_string(pk) + ", '10', '1', 'HISTORICO')";
    };
    // Each entry separates one rule. Source 1 becomes 01, and group 001 gives 1100000 with its
    // detail 0005 ignored. Source 12 stays, and 110 with ' 0002 ' gives 1100002 after trimming. -5
    // becomes -05, the digits being padded behind the sign. ' 3' becomes 03, and without group and
    // detail its code is empty.
    Monta({linha(1, "'1'", "'001'", "'0005'"), linha(2, "'12'", "'110'", "' 0002 '"), linha(3, "'-5'", "'110'", "'0000'"),
           linha(4, "' 3'", "NULL", "NULL")});
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << (Memo().empty() ? "" : Memo()[0]);
    // The list is ordered as text, and the minus sign sorts before the digits, hence -05 first.
    // The separator is a blank, so "03:" followed by a blank is an entry with an empty code.
    EXPECT_EQ(Um("SELECT LIST(K, ' ') FROM (SELECT FONTERECURSOS || ':' || COALESCE(CODIGOAPLICACAO, '') AS K FROM "
                 "ZMV_CCR_DISPONIBILIDADE WHERE MES = '03' ORDER BY FONTERECURSOS)"),
              "-05:1100000 01:1100000 03: 12:1100002");
    const std::string xml = Le(*arquivo);
    // Cuts the file from the element of source 03 to the ContaContabil that follows, the stretch
    // in which CodigoAplicacao would stand. The ASSERT comes before the cut because substr throws
    // when its start is npos.
    const auto fonte = xml.find("<FonteRecursos>03</FonteRecursos>");
    ASSERT_NE(fonte, std::string::npos) << xml;
    const auto conta = xml.find("<ContaContabil>", fonte);
    EXPECT_EQ(xml.substr(fonte, conta - fonte).find("CodigoAplicacao"), std::string::npos) << xml.substr(fonte, 200);
    const auto memo = Memo();
    EXPECT_NE(std::find(memo.begin(), memo.end(), "ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA "), memo.end());
}

// A code that needs an amendment record is silenced only by an allocation of the run's entity whose group and
// court detail code spell it; another entity's allocation or another detail leaves it listed.
TEST_F(ContasCorrentes, AmendmentAllocationOfTheEntityAloneSilencesTheAlert) {
    // Three linked rows: the amendment with its entity, the code under group 800, and the
    // allocation that points to both. They share pk, and the allocation comes last so that the two
    // rows it refers to already exist.
    auto dotacao = [](int pk, int empresa, const char* codigo) {
        return std::vector<std::string>{
            "INSERT INTO EP_EMENDA (PK_EP_EMENDA, DB, EMPRESA) VALUES (" + std::to_string(pk) + ", 0, " + std::to_string(empresa) + ")",
            "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO) VALUES (" + std::to_string(pk) + ", 0, '800', '" +
                codigo + "')",
            "INSERT INTO EP_DOTACAO (PK_EP_DOTACAO, DB, FK_EP_EMENDA, FK_VINCODIGO) VALUES (" + std::to_string(pk) + ", 0, " +
                std::to_string(pk) + ", " + std::to_string(pk) + ")"};
    };
    // The diary entry has group 800 with detail 001. An allocation of entity 1 with code 1 covers
    // it, so 1 and 001 count as the same detail. Code 2 does not cover it, nor does code 1 under
    // entity 2.
    struct Caso {
        const char* oque;
        std::vector<std::string> dotacoes;
        bool alerta;
    } casos[] = {
        {"sem dotacao", {}, true},
        {"dotacao da entidade", dotacao(1, 1, "1"), false},
        {"dotacao de outra entidade", dotacao(1, 2, "1"), true},
        {"outro desdobro", dotacao(1, 1, "2"), true},
    };
    const std::string cabecalho = "Alerta: Não foi encontrado cadastro de Emenda Parlamentar para os códigos de aplicação abaixo: ";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.oque);
        std::vector<std::string> sql{
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('111110100', 0, 'D', 'N', 1);",
            "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
            "VINCODIGO_DET) VALUES (1, 0, 1, '111110100', '2026-03-10', 4, 0, 50, '1', '800', '001')"};
        sql.insert(sql.end(), c.dotacoes.begin(), c.dotacoes.end());
        Monta(sql);
        Gera();
        const auto memo = Memo();
        // The heading and the codes are separate lines of the log: the code 800001, group and
        // detail joined, stands directly below the heading. it + 1 is compared with the end before
        // it is read. Where no alert is expected, the absence of the heading is enough and the
        // round ends.
        auto it = std::find(memo.begin(), memo.end(), cabecalho);
        if (!c.alerta) {
            EXPECT_EQ(it, memo.end()) << MemoTexto();
            continue;
        }
        ASSERT_NE(it, memo.end()) << MemoTexto();
        ASSERT_NE(it + 1, memo.end());
        EXPECT_EQ(*(it + 1), "800001");
    }
}

// Of the final closing entries only the run's entities' count: with a closing entry of another entity alone the
// closing month says none was found and writes nothing.
TEST_F(ContasCorrentes, ClosingMonthTakesTheClosingDateOfTheRunsEntities) {
    // The closing entry of kind 34 belongs to entity 2, while the run is for entity 1. Entity 1
    // does have an entry on the same day, but of kind 4, which does not stand in for a closing
    // entry.
    Monta({"INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT) VALUES (9, 0, 2, '999', "
           "'2026-12-31', 34, 0, 0)",
           Diario(1, "2026-12-31", "0", "200")});
    m->ComboMesIndex = 12;
    EXPECT_FALSE(Gera());
    ASSERT_GE(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto,
              "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o balancete!");
    EXPECT_FALSE(std::filesystem::exists(pasta / "BALANCETE-ISOLADO_2026_13_13º Encerramento Parcial_CONTAS-CORRENTES_A.XML"));
}

TEST_F(ContasCorrentes, ZeroRowIsNeverEmittedAndABlankSourceAloneKeepsTheStatusGenerated) {
    // The entry with source 2 has neither debit nor credit and must not become a row. The one with
    // the blank source does become a row, and since the listing looks for null sources it stays
    // unlisted and the state of the type remains generated.
    Monta({"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('111110100', 0, 'D', 'N', 1);",
           Diario(1, "2026-03-10", "0", "0", "'2'", "111110100"), Diario(2, "2026-03-11", "0", "10", "' '", "111110100")});
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE FONTERECURSOS = '02'"), "0");
    // The comparison pads the shorter side with blanks, so the count takes an empty and a blank
    // source alike.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE FONTERECURSOS = ''"), "1");
    EXPECT_EQ(Le(*arquivo).find("<FonteRecursos>02</FonteRecursos>"), std::string::npos);
    for (const auto& l : tela->memoria.Linhas())
        if (l.descricao == "(1)DisponibilidadeFinanceira") {
            EXPECT_EQ(l.estado, monthly::kEstadoGerado);
        }
    for (const auto& l : Memo()) EXPECT_EQ(l.find("ERRO TAG"), std::string::npos) << l;
}

// Types 1 to 8: an inverted final balance stays a finding of the type whatever the empty-key listing finds.
// The staged rows carry the run's partition (-1 on a database without the partition structure, as this
// fixture's is) and a temporary key of their own each.
TEST_F(ContasCorrentes, InvertedBalanceStaysAFindingAndStagedRowsCarryTheirPartition) {
    struct Caso {
        const char* fonte;
        bool estrutura;  // the database has the partition structure (none of these cases)
        const char* db;
    } casos[] = {
        {"'1'", false, "-1"},
        {"' '", false, "-1"},   // blank source: the listing (null sources) finds nothing
        {"NULL", false, "-1"},  // null source: the listing finds the line
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.fonte) + (c.estrutura ? " com partições" : ""));
        // The second entry has source 2 and adds a key of its own, so two rows are staged whatever
        // the first source is. DISTINCT DB then says that both carry the same partition. On this
        // account of nature C the debits of 200 and 50 leave both balances inverted.
        std::vector<std::string> extra{Diario(1, "2026-03-10", "0", "200", c.fonte), Diario(2, "2026-03-11", "0", "50", "'2'")};
        if (c.estrutura) extra.push_back("UPDATE VERSAO SET NROSCRIPT = 15344");
        Monta(extra);
        ASSERT_TRUE(Gera()) << MemoTexto();
        // achou records that the row of the file list was met. Without it a changed description
        // would let the loop end without comparing a state.
        bool achou = false;
        for (const auto& l : tela->memoria.Linhas())
            if (l.descricao == "(1)DisponibilidadeFinanceira") {
                achou = true;
                EXPECT_EQ(l.estado, monthly::kEstadoErros);
            }
        EXPECT_TRUE(achou);
        const auto memo = Memo();
        EXPECT_TRUE(std::any_of(memo.begin(), memo.end(), [](const std::string& l) {
            return l.find("INVERTIDO EM RELAÇÃO A SUA NATUREZA!") != std::string::npos;
        }));
        EXPECT_EQ(Um("SELECT LIST(DISTINCT DB) FROM ZMV_CCR_DISPONIBILIDADE WHERE MES = '03'"), c.db);
        EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE MES = '03'"), "2");
    }
}

TEST_F(ContasCorrentes, ThirteenthMonthListsDetailsOfZeroBalanceAccounts) {
    auto linha = [](int pk, const char* data, int ie, const char* credi, const char* debit, const char* fonte) {
        return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
               "VINCODIGO_DET) VALUES (" + std::to_string(pk) + ", 0, 1, '821110100', '" + data + "', " +
               std::to_string(ie) + ", " + credi + ", " + debit + ", '" + fonte + "', '110', '0000')";
    };
    // Source 1 has debits of 100 and 5, source 2 credits of the same size, so the account is at
    // zero while its details stand at 105.00 and -105.00. A detail takes in June and the December
    // entry of kind 33, whereas the movement in the file is the 5.00 of that December entry.
    // ESPECIFIC '(1)' is set on the account that type 1's detail check is to list.
    Monta({"UPDATE CONPLA_TCE SET ESPECIFIC = '(1)' WHERE BALCO = '821110100'",
           linha(1, "2026-06-10", 4, "0", "100", "1"), linha(2, "2026-06-10", 4, "100", "0", "2"),
           linha(3, "2026-12-31", 33, "0", "5", "1"), linha(4, "2026-12-31", 33, "5", "0", "2"),
           "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT) VALUES (9, 0, 1, '999', "
           "'2026-12-31', 34, 0, 0)"});
    m->ComboMesIndex = 12;
    m->VERIFICA_DETALHAMENTO = true;
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    const auto memo = Memo();
    EXPECT_NE(std::find(memo.begin(), memo.end(),
                        "CONTA CORRENTE: UG: 1; CONTA CONTABIL: 821110100; FONTE: 1; VINCULO: 110.0000 == SALDO: 105.00"),
              memo.end());
    const std::string xml = Le(*arquivo);
    EXPECT_NE(xml.find("<DetalheMovimentoMensal_13 "), std::string::npos);
    EXPECT_NE(xml.find("<MovimentoDebito>5.00</MovimentoDebito>"), std::string::npos);
    // The thirteenth month has a detail element of its own, numbered _13, and a schema file with
    // 13 in its name, so the schema of the ordinary months is not the one to load here.
    auto esquema = qvor::xml::EsquemaXML::Carregar(
        kFixtures / "esquemas", std::filesystem::path("dadoscontabeis") / "MURAVE_CONTASCORRENTES_13_2026_A.XSD");
    auto achados = esquema.ValidarArquivo(*arquivo);
    EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados[0].mensagem);
}

std::string Disponibilidade(int pk, int ug, const char* data, int ie, const char* credi, const char* debit) {
    // Like Diario, with entity and kind as parameters and the source fixed at '1'. The tests
    // around the turn of the year need the kind: 1 for an opening entry of January, 4 for ordinary
    // entries, 33 and 34 for the two closings.
    return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
           "VINCODIGO_DET) VALUES (" + std::to_string(pk) + ", 0, " + std::to_string(ug) + ", '821110100', '" + data +
           "', " + std::to_string(ie) + ", " + credi + ", " + debit + ", '1', '110', '0000')";
}
std::string ArmazenadoEm(int pk, int entidade, const char* exerc, const char* mes, const char* saldo) {
    // Like Armazenado, with entity, year, month and key chosen by the caller. The court code is 10
    // plus the entity, 11 for entity 1 and 12 for entity 2, by which the joint package test tells
    // the rows apart in the file. For entity 1 that is not the run's code 12, yet the January test
    // finds such a row, so the previous balance is not looked up by ENTIDADE_MURAVE.
    return "INSERT INTO ZMV_CCR_DISPONIBILIDADE (PK_ZMV_CCR_DISPONIBILIDADE, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, "
           "EXERC, CODIGO, FONTERECURSOS, CODIGOAPLICACAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, "
           "MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (" + std::to_string(pk) + ", 0, " + std::to_string(entidade) +
           ", " + std::to_string(10 + entidade) + ", '" + mes + "', '" + exerc + "', 0, '01', '1100000', '821110100', 0, "
           "'C', 0, 0, " + saldo + ", 'C')";
}

// In January the 1 January entries are the opening balance (they enter the month query and the previous
// movement alike), and the reference is last year's final closing.
TEST_F(ContasCorrentes, JanuaryOpensFromLastYearsFinalClosing) {
    // The opening is 499.00C from the entry of 1 January, whose credit is not counted again as
    // movement (0.00), and the debit of 200 leaves 299.00C. Two candidates lie in 2025, month 14
    // with 500.00 and month 12 with 499.00. The finding names 500.00, so month 14 was taken; month
    // 12 would have agreed with the diary.
    Monta({Disponibilidade(1, 1, "2026-01-01", 1, "499", "0"), Disponibilidade(2, 1, "2026-01-10", 4, "0", "200"),
           ArmazenadoEm(500, 1, "2025", "14", "500.00"), ArmazenadoEm(501, 1, "2025", "12", "499.00")});
    m->ComboMesIndex = 0;
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(Um("SELECT SALDOINICIAL || NATINICIAL || '/' || MOVIMENTOCREDITO || '/' || MOVIMENTODEBITO || '/' || "
                 "SALDOFINAL || NATFINAL FROM ZMV_CCR_DISPONIBILIDADE WHERE MES = '01'"),
              "499.00C/0.00/200.00/299.00C");
    const auto memo = Memo();
    EXPECT_NE(std::find(memo.begin(), memo.end(),
                        "DISPONIBILIDADE(1): SALDO DO XML ANTERIOR (500.00) DIFERENTE DO SALDO DO DIÁRIO (499.00) (UG: 1, "
                        "CONTA: 821110100, FONTE: 01, VINCULO: 1100000)!"),
              memo.end());
}

// The final closing moves only its own entries, opens from everything before them and is checked against
// the partial closing, the latest stored month.
TEST_F(ContasCorrentes, FinalClosingMovesItsOwnEntriesAgainstThePartialClosing) {
    // 300 less the 100 of kind 33 gives the opening 200.00C, and the 150 of kind 34 leaves 50.00C.
    // Both December entries have the same date, so the kind divides opening from movement. Month
    // 13 is stored with 200.00 and month 12 with 300.00: a comparison with month 12 would log a
    // finding, and none is allowed below.
    Monta({Disponibilidade(1, 1, "2026-06-10", 4, "300", "0"), Disponibilidade(2, 1, "2026-12-31", 33, "0", "100"),
           Disponibilidade(3, 1, "2026-12-31", 34, "0", "150"), ArmazenadoEm(500, 1, "2026", "13", "200.00"),
           ArmazenadoEm(501, 1, "2026", "12", "300.00")});
    m->ComboMesIndex = 13;
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(arquivo->filename().string(), "BALANCETE-ISOLADO_2026_14_14º Encerramento Final_CONTAS-CORRENTES_A.XML");
    EXPECT_EQ(Um("SELECT SALDOINICIAL || NATINICIAL || '/' || MOVIMENTOCREDITO || '/' || MOVIMENTODEBITO || '/' || "
                 "SALDOFINAL || NATFINAL FROM ZMV_CCR_DISPONIBILIDADE WHERE MES = '14'"),
              "200.00C/0.00/150.00/50.00C");
    for (const auto& l : Memo()) EXPECT_EQ(l.find("DISPONIBILIDADE(1)"), std::string::npos) << l;
    EXPECT_NE(Le(*arquivo).find("<DetalheMovimentoMensal_14 "), std::string::npos);
    auto esquema = qvor::xml::EsquemaXML::Carregar(
        kFixtures / "esquemas", std::filesystem::path("dadoscontabeis") / "MURAVE_CONTASCORRENTES_14_2026_A.XSD");
    auto achados = esquema.ValidarArquivo(*arquivo);
    EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados[0].mensagem);
}

// By court code the entities that share the chosen entity's code are one: their lines are summed under the
// code, and the row belongs to the code's main entity.
// In the 14th month an account whose chart entry says "N" in DETALHA_14 is left out of the month and of the
// detail check; a missing value counts as "S".
TEST_F(ContasCorrentes, FinalClosingLeavesOutTheAccountsNotDetailedInTheFourteenth) {
    auto linha = [](int pk, const char* balco, const char* data, int ie, const char* credi, const char* debit,
                    const char* fonte) {
        return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
               "VINCODIGO_DET) VALUES (" + std::to_string(pk) + ", 0, 1, '" + balco + "', '" + data + "', " +
               std::to_string(ie) + ", " + credi + ", " + debit + ", '" + fonte + "', '110', '0000')";
    };
    // Account 821110100 has no value in DETALHA_14, 821110300 has S, and both open at 300 and move
    // 150. Account 821110200 has N: its entries 5 to 8 leave source 1 at 60 and source 2 at -60.
    // Entries 9 and 10 lack their source and have the controls 71 and 72, so that each can be
    // recognised in the listing.
    Monta({"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG, ESPECIFIC, DETALHA_14) VALUES ('821110200', 0, "
           "'C', 'N', 1, '(1)', 'N');",
           "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG, DETALHA_14) VALUES ('821110300', 0, 'C', 'N', 1, 'S');",
           linha(1, "821110100", "2026-06-10", 4, "300", "0", "1"), linha(2, "821110100", "2026-12-31", 34, "0", "150", "1"),
           linha(3, "821110300", "2026-06-10", 4, "300", "0", "1"), linha(4, "821110300", "2026-12-31", 34, "0", "150", "1"),
           // a zero balance whose sources are not: a detail finding, were the account detailed
           linha(5, "821110200", "2026-06-10", 4, "0", "50", "1"), linha(6, "821110200", "2026-06-10", 4, "50", "0", "2"),
           linha(7, "821110200", "2026-12-31", 34, "0", "10", "1"), linha(8, "821110200", "2026-12-31", 34, "10", "0", "2"),
           // entries without their source: the detailed account's is listed, the other's is not
           "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, VINGRUPO, VINCODIGO_DET, SEQUENCIA, "
           "EVENTO, GRUPO, DISCRI) VALUES (9, 0, 1, '821110100', '2026-12-31', 34, 0, 1, '110', '0000', 71, '10', '1', 'H')",
           "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, VINGRUPO, VINCODIGO_DET, SEQUENCIA, "
           "EVENTO, GRUPO, DISCRI) VALUES (10, 0, 1, '821110200', '2026-12-31', 34, 0, 1, '110', '0000', 72, '10', '1', 'H')"});
    for (int p = 2; p <= 7; ++p) tela->memoria.MarcaParte(p, false);
    m->ComboMesIndex = 13;
    m->VERIFICA_DETALHAMENTO = true;
    ASSERT_TRUE(Gera()) << MemoTexto();
    EXPECT_EQ(Todas("SELECT DISTINCT CONTACONTABIL FROM ZMV_CCR_DISPONIBILIDADE WHERE MES = '14' ORDER BY 1"),
              (std::vector<std::string>{"821110100", "821110300"}));
    // The account left out may not be named in the log, and since the listing names an entry by
    // its control number, the second check looks for 72 as well. The count of one for control 71
    // afterwards shows that the listing did run.
    for (const auto& l : Memo()) {
        EXPECT_EQ(l.find("821110200"), std::string::npos) << l;
        EXPECT_EQ(l.find("CONTROLE: 72"), std::string::npos) << l;
    }
    EXPECT_EQ(ComecandoCom("TIPO DE LANÇAMENTO: LANÇ.ROTINA 14º -- EVENTO: 10 -- GRUPO: 1 -- CONTROLE: 71").size(), 1u)
        << MemoTexto();
}

// The 13th month moves its two entry kinds (32 and 33) against the ordinary entries, and its detail check looks at
// the entries up to kind 33: a final closing entry (34) neither moves the 13th nor hides a detail finding.
TEST_F(ContasCorrentes, ThirteenthMonthMovesKinds32And33AndChecksDetailsWithoutTheFinalClosing) {
    auto linha = [](int pk, const char* balco, const char* data, int ie, const char* credi, const char* debit,
                    const char* fonte) {
        return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
               "VINCODIGO_DET) VALUES (" + std::to_string(pk) + ", 0, 1, '" + balco + "', '" + data + "', " +
               std::to_string(ie) + ", " + credi + ", " + debit + ", '" + fonte + "', '110', '0000')";
    };
    // For 821110100 the opening is the 300 of June and the movement 20 of kind 32 plus 30 of kind
    // 33, that is 50.00, leaving 250.00C; the 40 of kind 34 stays out. For 821110200 the June
    // details are 50 and -50. The 10 of kind 34, if counted, would take that account off zero and
    // out of the check.
    Monta({"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG, ESPECIFIC) VALUES ('821110200', 0, 'C', 'N', 1, '(1)');",
           linha(1, "821110100", "2026-06-10", 4, "300", "0", "1"), linha(2, "821110100", "2026-12-31", 32, "0", "20", "1"),
           linha(3, "821110100", "2026-12-31", 33, "0", "30", "1"), linha(4, "821110100", "2026-12-31", 34, "0", "40", "1"),
           linha(5, "821110200", "2026-06-10", 4, "0", "50", "1"), linha(6, "821110200", "2026-06-10", 4, "50", "0", "2"),
           linha(7, "821110200", "2026-12-31", 34, "0", "10", "1")});
    for (int p = 2; p <= 7; ++p) tela->memoria.MarcaParte(p, false);
    m->ComboMesIndex = 12;
    m->VERIFICA_DETALHAMENTO = true;
    ASSERT_TRUE(Gera()) << MemoTexto();
    EXPECT_EQ(Um("SELECT SALDOINICIAL || NATINICIAL || '/' || MOVIMENTOCREDITO || '/' || MOVIMENTODEBITO || '/' || "
                 "SALDOFINAL || NATFINAL FROM ZMV_CCR_DISPONIBILIDADE WHERE MES = '13' AND CONTACONTABIL = '821110100'"),
              "300.00C/0.00/50.00/250.00C");
    EXPECT_TRUE(NoMemo("CONTA CORRENTE: UG: 1; CONTA CONTABIL: 821110200; FONTE: 1; VINCULO: 110.0000 == SALDO: 50.00"))
        << MemoTexto();
}

TEST_F(ContasCorrentes, CourtCodeModeSumsTheEntitiesOfTheCode) {
    // Entities 1 and 3 share the code 12, entity 2 has 20. The debits of 200 and 50 make 250.00,
    // the 7 of entity 2 stays out, and a single row results. It belongs to entity 1, the one of
    // the two with TIPO 1.
    Monta({"INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (2, 0, 2, 2, 'N', '20');",
           "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (3, 0, 3, 2, 'N', '12');",
           // entities with a budget
           "INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, EMPRESA) VALUES (1, 0, 1)",
           "INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, EMPRESA) VALUES (3, 0, 3)",
           Disponibilidade(1, 1, "2026-03-10", 4, "0", "200"), Disponibilidade(2, 3, "2026-03-11", 4, "0", "50"),
           Disponibilidade(3, 2, "2026-03-12", 4, "0", "7")});
    // The mode takes two settings, the switch and the code whose entities are to be joined. They
    // are set after Monta, on the same m that already has 12 as TCE.
    m->GERA_CODIGO_MURAVE = true;
    m->CODMURAVE = "12";
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE MES = '03'"), "1");
    EXPECT_EQ(Um("SELECT ENTIDADE_QVOR || '/' || ENTIDADE_MURAVE || '/' || MOVIMENTODEBITO FROM ZMV_CCR_DISPONIBILIDADE "
                 "WHERE MES = '03'"),
              "1/12/250.00");
    EXPECT_NE(Le(*arquivo).find("<MovimentoDebito>250.00</MovimentoDebito>"), std::string::npos);
}

// A joint package writes every entity's stored rows of the month, by entity, without restaging them.
TEST_F(ContasCorrentes, JointPackageEmitsEveryEntitysStoredRowsInEntityOrder) {
    // pk runs against the entity order: entity 2 has 500 and entity 1 has 501. In the file the
    // code 11 of entity 1 must precede 12, so the order comes from the entity and not from the
    // key. The February row with 99.00 must not be written. There are no diary entries, so what
    // the file shows can only come from the stored rows.
    Monta({ArmazenadoEm(500, 2, "2026", "03", "20.00"), ArmazenadoEm(501, 1, "2026", "03", "10.00"),
           ArmazenadoEm(502, 1, "2026", "02", "99.00")});
    // The joint package takes these three settings together; the file name then says CONJUNTO
    // instead of ISOLADO.
    m->CONJUNTO = true;
    m->ComboTipoIndex = 1;
    m->GERA_ISOLADO = false;
    for (int p = 2; p <= 7; ++p) tela->memoria.MarcaParte(p, false);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(arquivo->filename().string(), "BALANCETE-CONJUNTO_2026_03_Março_CONTAS-CORRENTES_A.XML_Parte1");
    const std::string xml = Le(*arquivo);
    const auto p11 = xml.find("<Entidade>11</Entidade>"), p12 = xml.find("<Entidade>12</Entidade>");
    // Both positions are asserted before they are compared: find returns npos for an absent text,
    // the largest value of its type, and an absent 12 would then satisfy the comparison.
    ASSERT_NE(p11, std::string::npos);
    ASSERT_NE(p12, std::string::npos);
    EXPECT_LT(p11, p12);
    EXPECT_EQ(xml.find("<SaldoFinal>99.00</SaldoFinal>"), std::string::npos);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE"), "3");
    auto esquema = qvor::xml::EsquemaXML::Carregar(kFixtures / "esquemas",
                                                   std::filesystem::path("dadoscontabeis") / "MURAVE_CONTASCORRENTES_2026_A.XSD");
    auto achados = esquema.ValidarArquivo(*arquivo);
    EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados[0].mensagem);
}

// Part 1 with one row of each of the types 1 to 4, compared byte by byte with the reference file.
TEST_F(ContasCorrentes, PartOneDocumentMatchesTheReferenceFile) {
    // Types 1 and 2 use the accounts of Monta's chart, types 3 and 4 the two added here, and each
    // gets one entry. The revenue code 1112500100 has ten characters, so the run normalises it to
    // 11125001 before it is staged. A change to one of these entries calls for a new reference
    // file.
    Monta({"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('213110100', 0, 'C', 'N', 3);",
           "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('621100000', 0, 'C', 'N', 4);",
           Diario(1, "2026-03-10", "0", "200"), Bancario(2, "2026-03-10", "75.5", "'7'"), Fornecedor(3, "1", "12345678000199"),
           Receita(4, 1, "621100000", "2026-03-12", "1112500100")});
    for (int p = 2; p <= 7; ++p) tela->memoria.MarcaParte(p, false);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    const std::string bytes = Le(*arquivo);
    const auto referencia = std::filesystem::path(QVOR_CONTACORRENTE_FIXTURES) / "golden" /
                            "BALANCETE-ISOLADO_2026_03_Marco_CONTAS-CORRENTES_A_Parte1.XML";
    // On a difference the generated bytes go to the temporary directory and the message names both
    // files for a comparison outside the test. Binary mode keeps the line ends as generated, and
    // the unnamed stream is closed at the end of its statement, before the message is issued.
    // ADD_FAILURE does not end the test, so the schema check still runs.
    if (bytes != Le(referencia)) {
        const auto atual = std::filesystem::temp_directory_path() / "atual_contas_correntes_parte1.XML";
        std::ofstream(atual, std::ios::binary) << bytes;
        ADD_FAILURE() << "difere de " << referencia << "; gravado em " << atual;
    }
    auto esquema = qvor::xml::EsquemaXML::Carregar(kFixtures / "esquemas",
                                                   std::filesystem::path("dadoscontabeis") / "MURAVE_CONTASCORRENTES_2026_A.XSD");
    auto achados = esquema.ValidarArquivo(*arquivo);
    EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados[0].mensagem);
}

// ---- revenue to collect (5) and the revenue forecast (6) ----

const std::vector<std::string> kReceitasValidas{
    "INSERT INTO TABRECEITA (CODRE, UF, ANO, TIPO, UTILIZA) VALUES ('1112500100', 'SP', '2026', 'A', 'S')"};

// An entry for the types keyed by revenue code. The members from fongrupo to mes are raw SQL, so a
// text brings its own quotes and NULL is the bare word; balco and data are quoted by Lanca. mes is
// the forecast month that type 6 reads, not the month of the entry. The defaults give an ordinary
// March entry; for the closing months date and kind have to change together.
struct LinhaReceita {
    int pk;
    const char* balco;
    const char* fongrupo;
    const char* vingrupo;
    const char* vincodigo;
    const char* codre;
    const char* mes = "NULL";
    const char* data = "2026-03-10";
    int ie = 4;
};
std::string Lanca(const LinhaReceita& l) {
    // Credit is fixed at 0 and debit at 10; a test that needs the opposite sign follows up with an
    // UPDATE on the same key. pk is also SEQUENCIA, by which the expected listings name the entry.
    return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
           "VINCODIGO_DET, CODRE, MES, SEQUENCIA, EVENTO, GRUPO, DISCRI) VALUES (" +
           std::to_string(l.pk) + ", 0, 1, '" + l.balco + "', '" + l.data + "', " + std::to_string(l.ie) + ", 0, 10, " +
           l.fongrupo + ", " + l.vingrupo + ", " + l.vincodigo + ", " + l.codre + ", " + l.mes + ", " +
           std::to_string(l.pk) + ", '10', '1', 'HISTORICO')";
}
// Chart accounts of type 5 and, below, of type 6. Both have nature D, so the debits that Lanca
// writes leave a balance on the right side and cause no finding of an inverted balance.
const char* kContaReceita = "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('112110100', 0, 'D', 'N', 5);";
const char* kContaPrevisao = "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('521110100', 0, 'D', 'N', 6);";


// Checks a file against the 2026 schema of the ordinary months; files of months 13 and 14 belong
// to other schemas. It reports by EXPECT, so the calling test goes on after an invalid file.
void ValidaContasCorrentes(const std::filesystem::path& arquivo) {
    auto esquema = qvor::xml::EsquemaXML::Carregar(kFixtures / "esquemas",
                                                   std::filesystem::path("dadoscontabeis") / "MURAVE_CONTASCORRENTES_2026_A.XSD");
    auto achados = esquema.ValidarArquivo(arquivo);
    EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados[0].mensagem);
}

// A code of an amendment group without its allocation is listed after the run: from the financial availability
// and from the revenue to collect with the code.
TEST_F(ContasCorrentes, AmendmentCodeWithoutAllocationIsAnAlert) {
    // Two routes to the same alert. The first is type 1 on account 111110100, where no switch is
    // involved. The second is type 5, which carries the application code only with its switch on,
    // hence the UPDATE. Both entries have group 800 and detail 0001, printed as 8000001.
    const std::vector<std::string> casos[] = {
        {"INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
         "VINCODIGO_DET) VALUES (1, 0, 1, '111110100', '2026-03-10', 4, 0, 50, '1', '800', '0001')",
         "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('111110100', 0, 'D', 'N', 1);"},
        {kContaReceita, "UPDATE CADCLI SET VINC_MURAVE = 'S'",
         Lanca({1, "112110100", "'1'", "'800'", "'0001'", "'1112500100'"})},
    };
    for (const auto& sql : casos) {
        SCOPED_TRACE(sql[0]);
        Monta(sql, kReceitasValidas);
        Gera();
        const auto memo = Memo();
        auto it = std::find(memo.begin(), memo.end(),
                            "Alerta: Não foi encontrado cadastro de Emenda Parlamentar para os códigos de aplicação abaixo: ");
        ASSERT_NE(it, memo.end()) << MemoTexto();
        ASSERT_NE(it + 1, memo.end());
        EXPECT_EQ(*(it + 1), "8000001");
        // Ends the round by hand so that the next Monta starts from a fresh installation: first
        // the presenter is let go, then TearDown takes down what it worked on. The framework calls
        // TearDown once more at the end of the test, so it has to bear a second call.
        apresentador.reset();
        TearDown();
    }
}

TEST_F(ContasCorrentes, RevenueToCollectWithoutTheSwitchSumsApplicationCodes) {
    // Two entries whose keys differ in the application code alone, 110 with 0000 and 120 with
    // 0001. The switch is not set, so the code is no part of the key: one row with 10 + 10 =
    // 20.00, and no CodigoAplicacao element in the file.
    Monta({kContaReceita, Lanca({1, "112110100", "'1'", "'110'", "'0000'", "'1112500100'"}),
           Lanca({2, "112110100", "'1'", "'120'", "'0001'", "'1112500100'"})},
          kReceitasValidas);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(Um("SELECT COUNT(*) || '/' || MAX(MOVIMENTODEBITO) || '/' || MAX(FONTERECURSOS) FROM ZMV_CCR_ARRECRECEITA "
                 "WHERE MES = '03'"),
              "1/20.00/01");
    const std::string xml = Le(*arquivo);
    EXPECT_EQ(Ocorrencias(xml, "<ReceitaArrecadar>"), 1u);
    EXPECT_EQ(xml.find("<CodigoAplicacao>"), std::string::npos);
    for (const auto& l : Memo()) EXPECT_EQ(l.find("(5)"), std::string::npos) << l;
    ValidaContasCorrentes(*arquivo);
}

TEST_F(ContasCorrentes, RevenueToCollectWithTheSwitchKeysTheApplicationCode) {
    // With the switch an entry without group and detail is still a row; it has an empty code, no
    // CodigoAplicacao element and no error. The sources show that two digits are a minimum: 1
    // becomes 01 and 123 stays.
    Monta({kContaReceita, "UPDATE CADCLI SET VINC_MURAVE = 'S'",
           Lanca({1, "112110100", "'1'", "NULL", "NULL", "'1112500100'"}),
           Lanca({2, "112110100", "'123'", "'110'", "'0000'", "'1112500100'"})},
          kReceitasValidas);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(Um("SELECT LIST(FONTERECURSOS || ':' || CODIGOAPLICACAO, ' ') FROM (SELECT FONTERECURSOS, CODIGOAPLICACAO "
                 "FROM ZMV_CCR_ARRECRECEITA WHERE MES = '03' ORDER BY FONTERECURSOS)"),
              "01: 123:1100000");
    const std::string xml = Le(*arquivo);
    EXPECT_EQ(Ocorrencias(xml, "<ReceitaArrecadar>"), 2u);
    EXPECT_EQ(Ocorrencias(xml, "<CodigoAplicacao>1100000</CodigoAplicacao>"), 1u);
    EXPECT_EQ(Ocorrencias(xml, "<CodigoAplicacao>"), 1u);
    for (const auto& l : Memo()) EXPECT_EQ(l.find("(5)RECEITAARRECADAR - ERRO: "), std::string::npos) << l;
    ValidaContasCorrentes(*arquivo);
}

// The revenue to collect lists, in both forms, the lines without revenue code, source, account or entity: a line
// whose application code alone is missing is not listed; with the code, a listed line also names its missing
// group and split. The revenue identifiers list their line without revenue code.
TEST_F(ContasCorrentes, RevenueToCollectListsTheLinesWithoutRevenueOrSource) {
    for (bool comCodigo : {false, true}) {
        SCOPED_TRACE(comCodigo);
        // Entry 2 is the control: revenue code and source are present, so it is listed in neither
        // round although its application code is absent. Entry 1 is listed in both, with two
        // further fields once the switch makes the code part of the key. Entry 3 sits on the
        // account with tag 4 and yields the block of the revenue identifiers.
        Monta({kContaReceita, comCodigo ? "UPDATE CADCLI SET VINC_MURAVE = 'S'" : "UPDATE CADCLI SET VINC_MURAVE = 'N'",
               "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('621100000', 0, 'D', 'N', 4);",
               Lanca({1, "112110100", "'1'", "NULL", "NULL", "NULL"}),
               Lanca({2, "112110100", "'1'", "NULL", "NULL", "'1112500100'"}),
               Lanca({3, "621100000", "'1'", "NULL", "NULL", "NULL"})},
              kReceitasValidas);
        ASSERT_TRUE(Gera());
        const auto memo = Memo();
        auto identificador = std::find(memo.begin(), memo.end(), "ERRO TAG: (4)IDENTIFICADORRECEITAS ");
        // If the heading is absent, find returns end() and the distance is 0, so this assertion
        // also guards the range read below: the seven lines after the heading, from identificador
        // + 1 up to but not including identificador + 8.
        ASSERT_GT(memo.end() - identificador, 7) << MemoTexto();
        EXPECT_EQ(std::vector<std::string>(identificador + 1, identificador + 8),
                  (std::vector<std::string>{"", "", "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: 10 -- GRUPO: "
                                                    "1 -- CONTROLE: 3",
                                            "HISTÓRICO: HISTORICO", std::string(97, '-'),
                                            "**Campo Código da Receita (CODRE) não pode ser vazio", std::string(97, '=')}));
        auto it = std::find(memo.begin(), memo.end(), "ERRO TAG: (5)RECEITAARRECADAR ");
        ASSERT_NE(it, memo.end()) << MemoTexto();
        std::vector<std::string> esperado{"", "", "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: 10 -- GRUPO: 1 "
                                                  "-- CONTROLE: 1",
                                          "HISTÓRICO: HISTORICO", std::string(97, '-'),
                                          "**Campo Código da Receita (CODRE) não pode ser vazio"};
        if (comCodigo) {
            esperado.push_back("**Campo Grupo do Código de Aplicação (VINGRUPO) não pode ser vazio");
            esperado.push_back("**Campo Desdobro do Código de Aplicação (VINCODIGO) não pode ser vazio");
        }
        esperado.push_back(std::string(97, '='));
        ASSERT_GT(memo.end() - it, static_cast<long>(esperado.size()));
        EXPECT_EQ(std::vector<std::string>(it + 1, it + 1 + esperado.size()), esperado) << MemoTexto();
        apresentador.reset();
        TearDown();
    }
}

// With the application code, a refused group or split is a finding of the revenue type, logged after its own
// prefix; the code is staged all the same. The revenue to collect has a valid group with a refused split, the
// forecast a refused group and split.
TEST_F(ContasCorrentes, RefusedApplicationCodeOfTheRevenueTypesIsLoggedWithTheirPrefix) {
    // Group 110 is known but does not take the detail 0001, which gives one finding; group 555 is
    // refused itself and so is its detail, two findings in that order. The staged codes are still
    // group and detail joined, 1100001 and 5550001. Type 6 follows a switch of its own, so the
    // UPDATE sets both columns.
    Monta({kContaReceita, kContaPrevisao, "UPDATE CADCLI SET VINC_MURAVE = 'S', VINC_PREVRECORC_MURAVE = 'S'",
           Lanca({1, "112110100", "'1'", "'110'", "'0001'", "'1112500100'"}),
           Lanca({2, "521110100", "'1'", "'555'", "'0001'", "'1112500100'", "'3'"})},
          kReceitasValidas);
    ASSERT_TRUE(Gera());
    const std::string desdobro = " 0001 NÃO PODE POSSUIR DESDOBRO DIFERENTE DE 000.";
    const auto receita = ComecandoCom("(5)");
    ASSERT_EQ(receita.size(), 1u) << MemoTexto();
    // The finding about the detail is compared as a prefix, which leaves open what follows the
    // quoted sentence, while the one about the group is compared whole.
    EXPECT_EQ(receita[0].rfind("(5)RECEITAARRECADAR - ERRO: VINCULO 110" + desdobro, 0), 0u) << receita[0];
    const auto previsao = ComecandoCom("(6)");
    ASSERT_EQ(previsao.size(), 2u) << MemoTexto();
    EXPECT_EQ(previsao[0], "(6)PREVISAORECEITAORCAMENTARIA - ERRO: GRUPO DO VINCULO 555INVÁLIDO PARA O MURAVE");
    EXPECT_EQ(previsao[1].rfind("(6)PREVISAORECEITAORCAMENTARIA - ERRO: VINCULO 555" + desdobro, 0), 0u) << previsao[1];
    EXPECT_EQ(Um("SELECT CODIGOAPLICACAO FROM ZMV_CCR_ARRECRECEITA WHERE MES = '03'"), "1100001");
    EXPECT_EQ(Um("SELECT CODIGOAPLICACAO FROM ZMV_CCR_PREVRECORC WHERE MES = '03'"), "5550001");
    EXPECT_EQ(Estado("(5)ReceitaArrecadar"), monthly::kEstadoErros);
    EXPECT_EQ(Estado("(6)PrevisãoReceitaOrçamentária"), monthly::kEstadoErros);
}

// A code outside the court's list is a finding of the revenue to collect in every month, the final closing
// included; the revenue identifiers alert in months 1 to 13 only. The rows stay.
TEST_F(ContasCorrentes, RevenueCodeOutsideTheListIsLoggedInEveryMonth) {
    for (int indice : {2, 12, 13}) {
        SCOPED_TRACE(indice);
        // The entry must fall in the month under test: kind 4 on 10 March for index 2, kind 33 on
        // 31 December for index 12, and kind 34 on the same day for index 13. The two closing
        // months share their date, so the kind tells them apart.
        const char* data = indice == 2 ? "2026-03-10" : "2026-12-31";
        const int ie = indice == 2 ? 4 : indice == 12 ? 33 : 34;
        Monta({kContaReceita, "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('621100000', 0, 'D', 'N', 4);",
               Lanca({1, "112110100", "'1'", "NULL", "NULL", "'99999999'", "NULL", data, ie}),
               Lanca({2, "621100000", "'1'", "NULL", "NULL", "'99999999'", "NULL", data, ie}),
               // the final closing that months 13 and 14 end on
               Lanca({3, "111110200", "'1'", "NULL", "NULL", "NULL", "NULL", "2026-12-31", 34})},
              kReceitasValidas);
        m->ComboMesIndex = indice;
        auto arquivo = Gera();
        ASSERT_TRUE(arquivo);
        const auto memo = Memo();
        EXPECT_NE(std::find(memo.begin(), memo.end(),
                            "(5)RECEITAARRECADAR - ERRO: FICHA DA RECEITA - CODIGO DE RECEITA 99999999 INVÁLIDO PARA MURAVE"),
                  memo.end());
        // Index 13 is the fourteenth month, in which the revenue identifiers no longer alert,
        // while the error of type 5 above is expected in each round. The code appears twice in the
        // file, once from type 4 and once from type 5, so the finding does not remove a row.
        EXPECT_EQ(std::count(memo.begin(), memo.end(),
                             "(4)IDENTIFICADORRECEITAS - Alerta Indicativo: Código de Receita 99999999 não pertence ao "
                             "ementário do Exercício (ver lançamentos da Conta Contábil 621100000) "),
                  indice == 13 ? 0 : 1)
            << MemoTexto();
        EXPECT_EQ(Ocorrencias(Le(*arquivo), "<ClassificacaoEconomicaReceita>99999999</ClassificacaoEconomicaReceita>"), 2);
        apresentador.reset();
        TearDown();
    }
}

// The three revenue types look the code up and report it as the diary holds it: a leading blank makes a valid code
// unknown, and trailing blanks stay in the line. Neither code has a point or a tenth character, so neither is
// normalised first.
TEST_F(ContasCorrentes, RevenueCodesAreCheckedAndReportedAsRead) {
    // The list holds 1112500100, for which the diary's 11125001 is valid. With a blank in front it
    // counts as unknown, so the lookup does not trim; 99999999 is unknown anyway, and its trailing
    // blank has to reappear in the message. Both texts have nine characters, below the ten at
    // which normalisation sets in. The entries of type 6 also need a forecast month, '3'.
    Monta({kContaReceita, kContaPrevisao,
           "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('621100000', 0, 'D', 'N', 4);",
           Lanca({1, "621100000", "'1'", "NULL", "NULL", "' 11125001'"}),
           Lanca({2, "621100000", "'1'", "NULL", "NULL", "'99999999 '"}),
           Lanca({3, "112110100", "'1'", "NULL", "NULL", "' 11125001'"}),
           Lanca({4, "112110100", "'1'", "NULL", "NULL", "'99999999 '"}),
           Lanca({5, "521110100", "'1'", "NULL", "NULL", "' 11125001'", "'3'"}),
           Lanca({6, "521110100", "'1'", "NULL", "NULL", "'99999999 '", "'3'"})},
          kReceitasValidas);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    const auto memo = Memo();
    for (const char* codigo : {" 11125001", "99999999 "}) {
        SCOPED_TRACE(codigo);
        const std::string c = codigo;
        for (const std::string& linha :
             {"(4)IDENTIFICADORRECEITAS - Alerta Indicativo: Código de Receita " + c +
                  " não pertence ao ementário do Exercício (ver lançamentos da Conta Contábil 621100000) ",
              "(5)RECEITAARRECADAR - ERRO: FICHA DA RECEITA - CODIGO DE RECEITA " + c + " INVÁLIDO PARA MURAVE",
              "(6)PREVISAORECEITAORCAMENTARIA - ERRO: FICHA DA RECEITA- CODIGO DE RECEITA " + c + " INVÁLIDO PARA MURAVE"})
            EXPECT_EQ(std::count(memo.begin(), memo.end(), linha), 1) << linha << "\n" << MemoTexto();
    }
    // The brackets show the blanks on either side. A blank sorts before the digits, so the code
    // with the leading blank comes first.
    for (const char* tabela : {"ZMV_CCR_IDENTRECEITA", "ZMV_CCR_ARRECRECEITA", "ZMV_CCR_PREVRECORC"})
        EXPECT_EQ(Um(std::string("SELECT LIST('[' || CLASSIFICACAO || ']', ' ') FROM (SELECT CLASSIFICACAO FROM ") + tabela +
                     " WHERE MES = '03' ORDER BY CLASSIFICACAO)"),
                  "[ 11125001] [99999999 ]")
            << tabela;
}

// The revenue-list alert names the account as the diary holds it, blanks included.
TEST_F(ContasCorrentes, RevenueAlertNamesTheAccountAsRead) {
    const char* contas[] = {" 621100000", "621100009 "};
    std::vector<std::string> sql;
    int pk = 0;
    // Chart and diary get the account with the same blank, in front of the first and behind the
    // second, so that entry and chart account belong together. ++pk gives each entry its own key.
    // The alert has to contain the account with its blank, which a trimmed name would not match.
    for (const char* conta : contas) {
        sql.push_back(std::string("INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('") + conta +
                      "', 0, 'D', 'N', 4);");
        sql.push_back(Lanca({++pk, conta, "'1'", "NULL", "NULL", "'99999999'"}));
    }
    Monta(sql, kReceitasValidas);
    Gera();
    const auto memo = Memo();
    for (const char* conta : contas) {
        SCOPED_TRACE(conta);
        const std::string linha = "(4)IDENTIFICADORRECEITAS - Alerta Indicativo: Código de Receita 99999999 não pertence ao "
                                  "ementário do Exercício (ver lançamentos da Conta Contábil " + std::string(conta) + ") ";
        EXPECT_EQ(std::count(memo.begin(), memo.end(), linha), 1) << MemoTexto();
    }
}

// The finding lines of the three revenue types, in both forms of the switch each of types 5 and 6 follows:
// the inverted balance, a stored balance that differs and a key found in no stored month, with the texts the
// accountants know (two blanks after ">=" in types 4 and 5, one in type 6; type 4's own "SALDO FINAL INVERTIDO
// DE"). A row stored under another forecast month, or with the code under another application code, is no row
// of the key.
TEST_F(ContasCorrentes, RevenueFindingTextsInBothForms) {
    // What differs between the three types: account, table, key columns and wording. colunas must
    // stay in step with the values built further down, in the same order of classification,
    // source, application code and forecast month.
    struct Tipo {
        const char* conta;
        int tag;
        const char* tabela;
        const char* colunas;  // of the stored row besides the common ones
        const char* prefixo;
        const char* objeto;   // what names the row before the classification
        const char* rotulo;   // the file-list row
    };
    const Tipo tipos[] = {
        {"621100000", 4, "ZMV_CCR_IDENTRECEITA", "CLASSIFICACAO", "IDENTIFICADORRECEITAS(4): ", "RECEITA >=  ",
         "(4)IdentificadorReceitas"},
        {"112110100", 5, "ZMV_CCR_ARRECRECEITA", "CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO",
         "RECEITAARRECADAR(5): ", "RECEITA >=  ", "(5)ReceitaArrecadar"},
        {"521110100", 6, "ZMV_CCR_PREVRECORC", "CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, MESPREV",
         "PREVISÃORECEITAORÇAMENTÁRIA(6): ", "RECEITA >= ", "(6)PrevisãoReceitaOrçamentária"},
    };
    for (bool comCodigo : {false, true}) {
        SCOPED_TRACE(comCodigo ? "com o código" : "sem o código");
        std::vector<std::string> sql;
        if (comCodigo) sql.push_back("UPDATE CADCLI SET VINC_MURAVE = 'S', VINC_PREVRECORC_MURAVE = 'S'");
        int pk = 0;
        // Each type gets two revenues on an account of nature D. For 11125001 the opening is 10
        // and a credit of 30 gives -20, reported as 20.00 inverted; February stored 7, so the
        // opening differs too. For 11125002 the opening 5 and the movement 1 give 6, which is in
        // order, but no stored row has its key. That makes three findings per type.
        for (const auto& t : tipos) {
            sql.push_back(std::string("INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('") + t.conta +
                          "', 0, 'D', 'N', " + std::to_string(t.tag) + ")");
            // revenue 11125001: 10 before the month, 30 credited in it (inverted); 11125002: 5 before, 1 in it
            for (auto [data, codre, credi, debit] : {std::tuple{"2026-02-10", "11125001", "0", "10"},
                                                     std::tuple{"2026-03-10", "11125001", "30", "0"},
                                                     std::tuple{"2026-02-10", "11125002", "0", "5"},
                                                     std::tuple{"2026-03-10", "11125002", "0", "1"}}) {
                ++pk;
                sql.push_back("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, "
                              "VINGRUPO, VINCODIGO_DET, CODRE, MES, SEQUENCIA) VALUES (" + std::to_string(pk) + ", 0, 1, '" +
                              t.conta + "', '" + data + "', 4, " + credi + ", " + debit + ", '1', '110', '0000', '" + codre +
                              "', '3', " + std::to_string(pk) + ")");
            }
            // February stored 7 for the first revenue
            std::string valores = "'11125001'";
            // A month stored without the switch has NULL as application code, one stored with it
            // 1100000; type 4 has neither source nor code. The 3 added for type 6 is the forecast
            // month of the diary entries.
            if (t.tag != 4) valores += comCodigo ? ", '01', '1100000'" : ", '01', NULL";
            if (t.tag == 6) valores += ", 3";
            sql.push_back(std::string("INSERT INTO ") + t.tabela + " (PK_" + t.tabela + ", DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, "
                          "MES, EXERC, CODIGO, " + t.colunas + ", CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, "
                          "MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (900, 0, 1, 12, '02', '2026', 0, " + valores +
                          ", '" + t.conta + "', 0, 'D', 0, 0, 7, 'D')");
            // the second revenue stored under another forecast month, or another application code, is not its row
            std::string outro;
            // A near miss for the second revenue: forecast month 4 instead of 3, or code 1200000
            // instead of 1100000. A lookup that left out that column would find the stored 5,
            // equal to the opening, and the not-found line would vanish. For type 4, and for type
            // 5 without the code, outro stays empty and no such row is stored.
            if (t.tag == 6) outro = comCodigo ? "'11125002', '01', '1100000', 4" : "'11125002', '01', NULL, 4";
            if (t.tag == 5 && comCodigo) outro = "'11125002', '01', '1200000'";
            if (!outro.empty())
                sql.push_back(std::string("INSERT INTO ") + t.tabela + " (PK_" + t.tabela + ", DB, ENTIDADE_QVOR, "
                              "ENTIDADE_MURAVE, MES, EXERC, CODIGO, " + t.colunas + ", CONTACONTABIL, SALDOINICIAL, "
                              "NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (901, 0, 1, 12, "
                              "'02', '2026', 0, " + outro + ", '" + t.conta + "', 0, 'D', 0, 0, 5, 'D')");
        }
        Monta(sql, {"INSERT INTO TABRECEITA (CODRE, UF, ANO, TIPO, UTILIZA) VALUES ('1112500100', 'SP', '2026', 'A', 'S')",
                    "INSERT INTO TABRECEITA (CODRE, UF, ANO, TIPO, UTILIZA) VALUES ('1112500200', 'SP', '2026', 'A', 'S')"});
        ASSERT_TRUE(Gera()) << MemoTexto();
        for (const auto& t : tipos) {
            SCOPED_TRACE(t.tag);
            const bool codigo = comCodigo && t.tag != 4;
            // Rebuilds the description of a row as its type prints it: type 4 has the
            // classification alone, types 5 and 6 add the source, and the application code appears
            // while the switches are on. Account and entity close it in the three types.
            auto receita = [&](const char* codre) {
                std::string s = std::string("CLASSIFICAÇÃO: ") + codre;
                if (t.tag != 4) s += ", FONTE DE RECURSO: 01";
                if (codigo) s += ", CODIGO DE APLICAÇÃO: 1100000";
                return s + ", CONTA CONTABIL: " + t.conta + ", ENTIDADE QVOR: 1";
            };
            const std::string invertido = t.tag == 4 ? " COM SALDO FINAL INVERTIDO DE 20.00 EM RELAÇÃO A SUA NATUREZA!"
                                                     : " COM SALDO FINAL DE 20.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!";
            // The order is part of the expectation: the lines come row by row, and for one row the
            // inverted balance precedes the comparison with the stored month. The comparison line
            // does not use objeto; it says PARA A RECEITA >= with one blank in the three types.
            EXPECT_EQ(ComecandoCom(t.prefixo),
                      (std::vector<std::string>{
                          t.prefixo + std::string(t.objeto) + receita("11125001") + invertido,
                          t.prefixo + std::string("SALDO DO XML ANTERIOR (7.00) DIFERENTE DO SALDO DO DIÁRIO (10.00) "
                                                  "PARA A RECEITA >= ") + receita("11125001") + "!",
                          t.prefixo + std::string(t.objeto) + receita("11125002") +
                              " COM SALDO DE 5.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"}))
                << MemoTexto();
            EXPECT_EQ(Estado(t.rotulo), monthly::kEstadoErros);
        }
        apresentador.reset();
        TearDown();
    }
}

// A blank revenue code is an empty key and is still looked up in the court's list: the three revenue types
// log their line with the code as read (nothing but its blanks between the words) and stage it as read.
TEST_F(ContasCorrentes, BlankRevenueCodeIsLookedUpAndStagedAsRead) {
    // The code is two blanks and not null. In the message they stand between the two blanks of the
    // sentence, four in all, so a line with a trimmed code would not be found. Each text is
    // expected once, the solution line of type 4 included. Neither blank nor null codes can be in
    // the court's list, so the list check reports the blank one.
    Monta({kContaReceita, kContaPrevisao,
           "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('621100000', 0, 'D', 'N', 4);",
           Lanca({1, "621100000", "'1'", "NULL", "NULL", "'  '"}), Lanca({2, "112110100", "'1'", "NULL", "NULL", "'  '"}),
           Lanca({3, "521110100", "'1'", "NULL", "NULL", "'  '", "'3'"})},
          kReceitasValidas);
    ASSERT_TRUE(Gera());
    for (const std::string& linha :
         {std::string("(4)IDENTIFICADORRECEITAS - Alerta Indicativo: Código de Receita    não pertence ao ementário do "
                      "Exercício (ver lançamentos da Conta Contábil 621100000) "),
          std::string("Solução: Efetue o ajuste transferindo o saldo para uma receita pertencente ao ementário do exercício "
                      "(módulo Diário Razão: menu > Lançamento de Rotina > Verificação e Ajustes de Saldos - Identificador "
                      "de Receitas/Dívida Ativa) "),
          std::string("(5)RECEITAARRECADAR - ERRO: FICHA DA RECEITA - CODIGO DE RECEITA    INVÁLIDO PARA MURAVE"),
          std::string("(6)PREVISAORECEITAORCAMENTARIA - ERRO: FICHA DA RECEITA- CODIGO DE RECEITA    INVÁLIDO PARA MURAVE")})
        EXPECT_EQ(VezesNoMemo(linha), 1) << linha << "\n" << MemoTexto();
    for (const char* tabela : {"ZMV_CCR_IDENTRECEITA", "ZMV_CCR_ARRECRECEITA", "ZMV_CCR_PREVRECORC"})
        EXPECT_EQ(Um(std::string("SELECT LIST('[' || CLASSIFICACAO || ']') FROM ") + tabela + " WHERE MES = '03'"), "[  ]")
            << tabela;
    EXPECT_EQ(Estado("(4)IdentificadorReceitas"), monthly::kEstadoErros);
    EXPECT_EQ(Estado("(5)ReceitaArrecadar"), monthly::kEstadoErros);
}

// The 13th month's detail check of the revenue identifiers and of the revenue to collect: the accounts of their
// tags whose balance is zero, detailed by revenue (and source) with the balance of each detail.
TEST_F(ContasCorrentes, ThirteenthMonthListsRevenueDetailsOfZeroBalanceAccounts) {
    std::vector<std::string> sql{kContaReceita,
                                 "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('621100000', 0, 'D', "
                                 "'N', 4);",
                                 Lanca({9, "111110200", "'1'", "NULL", "NULL", "NULL", "NULL", "2026-12-31", 34})};
    int pk = 0;
    // Each account gets two revenues with a debit of 10, and the UPDATE turns the second into a
    // credit, since Lanca has fixed amounts. pk still holds the key of the entry just added, which
    // the UPDATE relies on. The details are then 10.00 and -10.00 and the account is at zero.
    // Entry 9, added before the loop, is the final closing entry.
    for (const char* conta : {"621100000", "112110100"}) {
        sql.push_back(Lanca({++pk, conta, "'1'", "NULL", "NULL", "'11125001'"}));
        sql.push_back(Lanca({++pk, conta, "'1'", "NULL", "NULL", "'11125002'"}));
        sql.push_back("UPDATE CONDIA_TCE SET CREDI = 10, DEBIT = 0 WHERE PK_CONDIA_TCE = " + std::to_string(pk));
    }
    Monta(sql, kReceitasValidas);
    m->ComboMesIndex = 12;
    m->VERIFICA_DETALHAMENTO = true;
    ASSERT_TRUE(Gera()) << MemoTexto();
    // The lines follow the order of the types, 4 before 5. Type 4 details by revenue alone and
    // type 5 by source and revenue; the source is printed as in the diary, 1 and not 01.
    EXPECT_EQ(ComecandoCom("CONTA CORRENTE: "),
              (std::vector<std::string>{
                  "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 621100000; RECEITA: 11125001 == SALDO: 10.00",
                  "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 621100000; RECEITA: 11125002 == SALDO: -10.00",
                  "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 112110100; FONTE: 1; RECEITA: 11125001 == SALDO: 10.00",
                  "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 112110100; FONTE: 1; RECEITA: 11125002 == SALDO: -10.00"}))
        << MemoTexto();
    EXPECT_TRUE(NoMemo("ERRO TAG: (4)IDENTIFICADORRECEITAS "));
    EXPECT_TRUE(NoMemo("ERRO TAG: (5)RECEITAARRECADAR "));
}

// The forecast month is the diary line's own. A code of ten characters or more reaches the forecast already
// normalised by the revenue identifiers of the same part (eight digits).
TEST_F(ContasCorrentes, RevenueForecastKeepsItsOwnMonth) {
    // The first two codes have ten and eleven characters and are both cut to 11125001; their
    // forecast months 1 and 2 keep them apart as two rows. The third code is not in the list and
    // gives the single error, but it is staged and written like the others, so month 2 occurs
    // twice in the file.
    Monta({kContaPrevisao, Lanca({1, "521110100", "'1'", "'110'", "'0000'", "'1112500100'", "'1'"}),
           Lanca({2, "521110100", "'1'", "'110'", "'0000'", "'11125001009'", "'2'"}),
           Lanca({3, "521110100", "'1'", "'110'", "'0000'", "'99999999'", "'2'"})},
          kReceitasValidas);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(Um("SELECT LIST(CLASSIFICACAO || ':' || MESPREV, ' ') FROM (SELECT CLASSIFICACAO, MESPREV FROM "
                 "ZMV_CCR_PREVRECORC WHERE MES = '03' ORDER BY CLASSIFICACAO, MESPREV)"),
              "11125001:1 11125001:2 99999999:2");
    const std::string xml = Le(*arquivo);
    EXPECT_EQ(Ocorrencias(xml, "<PrevisaoReceitaOrcamentaria>"), 3u);
    EXPECT_NE(xml.find("<Mes>1</Mes>"), std::string::npos);
    EXPECT_EQ(Ocorrencias(xml, "<Mes>2</Mes>"), 2u);
    EXPECT_EQ(xml.find("<CodigoAplicacao>"), std::string::npos);
    const auto memo = Memo();
    EXPECT_EQ(std::count(memo.begin(), memo.end(),
                         "(6)PREVISAORECEITAORCAMENTARIA - ERRO: FICHA DA RECEITA- CODIGO DE RECEITA 99999999 "
                         "INVÁLIDO PARA MURAVE"),
              1);
    ValidaContasCorrentes(*arquivo);
}

TEST_F(ContasCorrentes, RevenueForecastWithTheSwitchSkipsTheNoCodeValues) {
    // 110 with the three-character detail 000 gives 110000, six characters, so the parts are
    // joined as they are. 999 with 999 stands for no code: the row is staged with an empty code,
    // its element is left out, and no log line may mention 999.
    Monta({kContaPrevisao, "UPDATE CADCLI SET VINC_PREVRECORC_MURAVE = 'S'",
           Lanca({1, "521110100", "'1'", "'110'", "'000'", "'1112500100'", "'3'"}),
           Lanca({2, "521110100", "'2'", "'999'", "'999'", "'1112500100'", "'3'"})},
          kReceitasValidas);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(Um("SELECT LIST(FONTERECURSOS || ':' || CODIGOAPLICACAO, ' ') FROM (SELECT FONTERECURSOS, CODIGOAPLICACAO "
                 "FROM ZMV_CCR_PREVRECORC WHERE MES = '03' ORDER BY FONTERECURSOS)"),
              "01:110000 02:");
    for (const auto& l : Memo()) EXPECT_EQ(l.find("999"), std::string::npos) << l;
    const std::string xml = Le(*arquivo);
    EXPECT_EQ(Ocorrencias(xml, "<CodigoAplicacao>"), 1u);
    ValidaContasCorrentes(*arquivo);
}

// With the application code the forecast rows still follow one another by account, entity, source and forecast
// month, whatever their codes: the document lists the month-1 forecast of group 120 before the month-2 forecast
// of group 110.
TEST_F(ContasCorrentes, RevenueForecastRowsFollowTheirMonthBeforeTheirCode) {
    // The order of insertion and the order of the codes would both put the entry of group 110
    // first. It has forecast month 2, so a list that starts with group 120 shows that the month is
    // compared before the code. The staging keys follow the order of staging, which is why the
    // query sorts by them.
    Monta({kContaPrevisao, "UPDATE CADCLI SET VINC_PREVRECORC_MURAVE = 'S'",
           Lanca({1, "521110100", "'1'", "'110'", "'0000'", "'1112500100'", "'2'"}),
           Lanca({2, "521110100", "'1'", "'120'", "'0000'", "'1112500100'", "'1'"})},
          kReceitasValidas);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(Todas("SELECT MESPREV, CODIGOAPLICACAO FROM ZMV_CCR_PREVRECORC WHERE MES = '03' ORDER BY PK_ZMV_CCR_PREVRECORC"),
              (std::vector<std::string>{"1|1200000", "2|1100000"}));
    // An absent month 2 would be npos, the largest value, and the comparison of positions would
    // then hold without meaning anything. Its presence is asserted first for that reason.
    const std::string xml = Le(*arquivo);
    ASSERT_NE(xml.find("<Mes>2</Mes>"), std::string::npos);
    EXPECT_LT(xml.find("<Mes>1</Mes>"), xml.find("<Mes>2</Mes>"));
    apresentador.reset();
    TearDown();

    // the 13th month's detail check lists them in the same order: 10 and -10 leave the account at zero (the
    // ten-character code is normalised to eight digits first)
    Monta({kContaPrevisao, "UPDATE CADCLI SET VINC_PREVRECORC_MURAVE = 'S'",
           Lanca({1, "521110100", "'1'", "'110'", "'0000'", "'1112500100'", "'2'"}),
           Lanca({2, "521110100", "'1'", "'120'", "'0000'", "'1112500100'", "'1'"}),
           "UPDATE CONDIA_TCE SET CREDI = 10, DEBIT = 0 WHERE PK_CONDIA_TCE = 2",
           Lanca({3, "111110200", "'1'", "NULL", "NULL", "NULL", "NULL", "2026-12-31", 34})},
          kReceitasValidas);
    m->ComboMesIndex = 12;
    m->VERIFICA_DETALHAMENTO = true;
    ASSERT_TRUE(Gera()) << MemoTexto();
    // Entry 2 has become a credit of 10 through the UPDATE, so its detail is -10.00, and with
    // month 1 it comes first. Group and detail are printed in the diary's form with a point
    // between them, 120.0000, while the revenue code already has its eight digits.
    EXPECT_EQ(ComecandoCom("CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 521110100"),
              (std::vector<std::string>{"CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 521110100; FONTE: 1; VINCULO: 120.0000; MÊS: "
                                        "1; RECEITA: 11125001 == SALDO: -10.00",
                                        "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 521110100; FONTE: 1; VINCULO: 110.0000; MÊS: "
                                        "2; RECEITA: 11125001 == SALDO: 10.00"}))
        << MemoTexto();
}

// A forecast line without its month is listed with the month's line.
TEST_F(ContasCorrentes, RevenueForecastWithoutMonthIsListed) {
    // The NULL for mes is the one empty key of this entry. The last check makes sure that the
    // listing does not name the revenue code, which is present, so the fields are judged one by
    // one.
    Monta({kContaPrevisao, Lanca({1, "521110100", "'1'", "'110'", "'0000'", "'1112500100'", "NULL"})}, kReceitasValidas);
    Gera();
    const auto memo = Memo();
    EXPECT_NE(std::find(memo.begin(), memo.end(), "ERRO TAG: (6)PREVISAORECEITAORCAMENTARIA "), memo.end());
    EXPECT_NE(std::find(memo.begin(), memo.end(), "**Campo Mês da Previsão de Receita (MES) não pode ser vazio"), memo.end());
    EXPECT_EQ(std::find(memo.begin(), memo.end(), "**Campo Código da Receita (CODRE) não pode ser vazio"), memo.end());
}

// ---- budget appropriation (7) ----

const std::vector<std::string> kDotacao{
    "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('622110000', 0, 'C', 'N', 7);",
    "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('522190100', 0, 'D', 'N', 7);",
    "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, CODMURAVE) VALUES (1, 0, '01', '02', '34');",
    "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO) VALUES (2, 0, '01', '09');",
    "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODMURAVE) VALUES (1, 0, '01', '02', '03', '56');",
    "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODMURAVE) VALUES (2, 0, '01', '09', '03', '57');"};

// codlo is read in pairs of digits: 010203 is power 01, organ 02, unit 03. With the rows of
// kDotacao the organ's court code gives UO 34 and the unit's gives UE 56, while ORGAO is the
// entity's 12. 010903 leads to organ 09, which has no court code, and to a unit with 57. catec,
// codlo, group and code are raw SQL with their own quotes.
struct LinhaDotacao {
    int pk;
    const char* balco;
    const char* vingrupo;
    const char* vincodigo;
    const char* debit = "10";
    const char* catec = "'3.3.90.39.01'";
    const char* codlo = "'010203'";
};
std::string LancaDotacao(const LinhaDotacao& l) {
    // The credit is fixed at 0 and the date at 10 March; a test that needs a February entry
    // replaces the date in the finished statement. The functional columns are the same for each
    // entry, so two entries are told apart by account, location, category and code.
    return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
           "VINCODIGO_DET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SEQUENCIA, EVENTO, GRUPO, "
           "DISCRI) VALUES (" + std::to_string(l.pk) + ", 0, 1, '" + l.balco + "', '2026-03-10', 4, 0, " + l.debit +
           ", '1', " + l.vingrupo + ", " + l.vincodigo + ", " + l.codlo + ", '04', '122', '0001', '2001', " + l.catec +
           ", " + std::to_string(l.pk) + ", '10', '1', 'HISTORICO')";
}
// Joins the shared rows of a type with those of a test. a is taken by value, so kDotacao and
// kAlteracao stay as they are for the next test, and b follows it, so diary entries come after the
// chart and location rows.
std::vector<std::string> Com(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Without the switch the four listed accounts carry no application code: their lines are summed, nothing is
// checked, and their findings name neither the classification nor the code; other accounts keep theirs.
TEST_F(ContasCorrentes, AppropriationWithoutTheSwitchDropsTheCodeOfTheListedAccounts) {
    // Account 622110000 is one of the listed ones: its debits of 20 and 10 with the codes 1100000
    // and 1200001 become one row of 30.00 with an empty code. 522190100 is not, and keeps 1100000.
    // The first has nature C, so its debit is an inverted balance as well. The category
    // 3.3.90.39.01 is staged as 33903900, its last pair replaced by zeros.
    Monta(Com(kDotacao, {LancaDotacao({1, "622110000", "'110'", "'0000'", "20"}), LancaDotacao({2, "622110000", "'120'", "'0001'"}),
                         LancaDotacao({3, "522190100", "'110'", "'0000'"})}));
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(Um("SELECT LIST(CONTACONTABIL || ':' || CODIGOAPLICACAO || ':' || MOVIMENTODEBITO || ':' || ORGAO || '/' || "
                 "UO || '/' || UE || ':' || CLASSIFICACAO, ' ') FROM (SELECT * FROM ZMV_CCR_DOTACAOORC WHERE MES = '03' "
                 "ORDER BY CONTACONTABIL)"),
              "522190100:1100000:10.00:12/34/56:33903900 622110000::30.00:12/34/56:33903900");
    const auto memo = Memo();
    EXPECT_NE(std::find(memo.begin(), memo.end(),
                        "DOTACAOORCAMENTARIA(7): DOTAÇÃO >= ORGÃO: 12, UO: 34, UE: 56, FUNÇÃO: 04, SUBFUNÇÃO: 122, "
                        "PROGRAMA: 0001, AÇÃO: 2001, FONTE DE RECURSO: 01, CONTA CONTABIL: 622110000, ENTIDADE QVOR: 1 "
                        "COM SALDO FINAL DE 30.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!"),
              memo.end());
    // The forbidden text is 120, the group of the second entry, whose code was dropped. The
    // finding does name the subfunction 122, which does not contain it.
    for (const auto& l : memo) EXPECT_EQ(l.find("120"), std::string::npos) << l;
    const std::string xml = Le(*arquivo);
    EXPECT_EQ(Ocorrencias(xml, "<DotacaoOrcamentaria>"), 2u);
    EXPECT_EQ(Ocorrencias(xml, "<CodigoAplicacao>"), 1u);
    EXPECT_NE(xml.find("<ClassificacaoEconomicaDespesa>33903900</ClassificacaoEconomicaDespesa>"), std::string::npos);
    ValidaContasCorrentes(*arquivo);
}

// The whole economic category counts only with the client's diary conversion.
TEST_F(ContasCorrentes, AppropriationCategoryFollowsTheDiaryConversion) {
    // With N the category 3.3.90.39.01 is staged up to its fourth part and filled with 00,
    // 33903900; with S its last part counts too, 33903901. Each round starts from a fresh
    // installation, since the setting is a column of the client row.
    for (const char* conversao : {"N", "S"}) {
        SCOPED_TRACE(conversao);
        Monta(Com(kDotacao, {std::string("UPDATE CADCLI SET CONVERSAO_DIARIO = '") + conversao + "'",
                             LancaDotacao({1, "522190100", "'110'", "'0000'"})}));
        ASSERT_TRUE(Gera());
        EXPECT_EQ(Um("SELECT CLASSIFICACAO FROM ZMV_CCR_DOTACAOORC WHERE MES = '03'"),
                  std::string(conversao) == "S" ? "33903901" : "33903900");
        apresentador.reset();
        TearDown();
    }
}

// A line without a budget unit whose location has no court code: one finding per row, the unit written 0 and
// the line listed once.
TEST_F(ContasCorrentes, AppropriationWithoutBudgetUnitCodeIsLoggedAndWrittenZero) {
    // Both entries lead to organ 09, which has no court code, and differ in the category, so they
    // are two rows with a finding each. In the listing the heading comes once and the empty field
    // once per entry. The heading has no blank at its end here, unlike the one that the detail
    // check writes for the same type.
    Monta(Com(kDotacao, {LancaDotacao({1, "522190100", "'110'", "'0000'", "10", "'3.3.90.39.01'", "'010903'"}),
                         LancaDotacao({2, "522190100", "'110'", "'0000'", "10", "'3.3.90.30.01'", "'010903'"})}));
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    const auto memo = Memo();
    EXPECT_EQ(std::count(memo.begin(), memo.end(),
                         "(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: CAMPO \"COD. MURAVE\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS "
                         "CLASSIFICAÇÕES INICIAIS!!!"),
              2);
    EXPECT_NE(std::find(memo.begin(), memo.end(), "ERRO TAG: (7)DOTACAOORCAMENTÁRIA"), memo.end());
    EXPECT_EQ(std::count(memo.begin(), memo.end(), "**Campo Unidade Orçamentária (UO) não pode ser vazio"), 2);
    // In the table the unknown budget unit is null, and the zero appears in the file alone. The
    // unit's own code 57 is found although the organ has none.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_DOTACAOORC WHERE MES = '03' AND UO IS NULL AND UE = 57"), "2");
    const std::string xml = Le(*arquivo);
    EXPECT_EQ(Ocorrencias(xml, "<gen:UO>0</gen:UO>"), 2u);
    ValidaContasCorrentes(*arquivo);
}

// ---- budget appropriation changes (8) ----

struct LinhaAlteracao {
    // decreto, anoDecreto and lei are raw SQL and may be NULL. They identify the act together with
    // the year of the law and DATA_XML, which LancaAlteracao fixes at 2026 and 2026-03-15. data is
    // the date of the entry and decides the month, whereas DATA_XML is the date written as
    // DataAlteracaoOrcamentaria.
    int pk;
    const char* balco;
    const char* vingrupo;
    const char* vincodigo;
    const char* decreto;
    const char* anoDecreto;
    const char* lei;
    const char* data = "2026-03-10";
};
std::string LancaAlteracao(const LinhaAlteracao& l) {
    return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
           "VINCODIGO_DET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, DATA_XML, NUMEROATO, ATO_ANO, "
           "LEI_NUMERO, LEI_ANO, SEQUENCIA, EVENTO, GRUPO, DISCRI) VALUES (" + std::to_string(l.pk) + ", 0, 1, '" +
           l.balco + "', '" + l.data + "', 4, 0, 10, '1', " + l.vingrupo + ", " + l.vincodigo +
           ", '010203', '04', '122', '0001', '2001', '3.3.90.39.01', '2026-03-15', " + l.decreto + ", " + l.anoDecreto +
           ", " + l.lei + ", '2026', " + std::to_string(l.pk) + ", '10', '1', 'HISTORICO')";
}
const std::vector<std::string> kAlteracao{
    "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('522130100', 0, 'C', 'N', 8);",
    "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('522190300', 0, 'D', 'N', 8);",
    "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, CODMURAVE) VALUES (1, 0, '01', '02', '34');",
    "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODMURAVE) VALUES (1, 0, '01', '02', '03', '56');"};

TEST_F(ContasCorrentes, AppropriationChangesKeyTheActAndDropTheCodeOfTheListedAccounts) {
    // Four rows come out. Entry 1 is on a listed account, so its code is dropped, and without a
    // decree it is written with NaoHouveDecreto. Entry 2 has group 001, which gives 1100000, and a
    // decree without a year. Entries 3 and 4 have the value 999 for no code and differ in the law
    // alone, 11 and 12. Account 522130100 has nature C, so its debit of 10 is an inverted balance.
    Monta(Com(kAlteracao, {LancaAlteracao({1, "522130100", "'110'", "'0000'", "NULL", "NULL", "'10'"}),
                           LancaAlteracao({2, "522190300", "'001'", "'000'", "'5'", "NULL", "'10'"}),
                           LancaAlteracao({3, "522190300", "'999'", "'999'", "'5'", "'2026'", "'11'"}),
                           LancaAlteracao({4, "522190300", "'999'", "'999'", "'5'", "'2026'", "'12'"})}));
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(Um("SELECT LIST(CONTACONTABIL || ':' || CODIGOAPLICACAO || ':' || DECRETONUM || '/' || DECRETOANO || ':' || "
                 "LEINUMERO || ':' || DATAALTERACAO, ' ') FROM (SELECT * FROM ZMV_CCR_ALTERACAODOTACAO WHERE MES = '03' "
                 "ORDER BY CONTACONTABIL, LEINUMERO, CODIGOAPLICACAO)"),
              "522130100::/:10:2026-03-15 522190300:1100000:5/:10:2026-03-15 522190300::5/2026:11:2026-03-15 "
              "522190300::5/2026:12:2026-03-15");
    const auto memo = Memo();
    EXPECT_NE(std::find(memo.begin(), memo.end(),
                        "ALTERACAODOTACAOORCAMENTARIA(8): DOTAÇÃO >= ORGÃO: 12, UO: 34, UE: 56, FUNÇÃO: 04, SUBFUNÇÃO: 122, "
                        "PROGRAMA: 0001, AÇÃO: 2001, CLASSIFICAÇÃO: 33903900, FONTE DE RECURSO: 01, DATA ALTERAÇÃO.: "
                        "2026-03-15, DECRETO NUMERO: , ANO DO DECRETO: , NUMERO DA LEI: 10, ANO DA LEI: 2026, CONTA "
                        "CONTABIL: 522130100, ENTIDADE QVOR: 1 COM SALDO FINAL INVERTIDO EM RELAÇÃO A SUA NATUREZA!"),
              memo.end());
    for (const auto& l : memo) EXPECT_EQ(l.find("999"), std::string::npos) << l;
    const std::string xml = Le(*arquivo);
    EXPECT_EQ(Ocorrencias(xml, "<AlteracaoDotacaoOrcamentaria>"), 4u);
    // The searched text has no closing bracket, so it matches the element whether it is closed at
    // once, empty or followed by attributes.
    EXPECT_EQ(Ocorrencias(xml, "<NaoHouveDecreto"), 1u);
    EXPECT_EQ(Ocorrencias(xml, "<NumeroDecreto>5</NumeroDecreto>"), 3u);
    // The empty decree year of entry 2 may be written in either form of an empty element, so the
    // two counts are added and have to make one.
    EXPECT_EQ(Ocorrencias(xml, "<AnoDecreto/>") + Ocorrencias(xml, "<AnoDecreto></AnoDecreto>"), 1u);
    EXPECT_EQ(Ocorrencias(xml, "<DataAlteracaoOrcamentaria>2026-03-15</DataAlteracaoOrcamentaria>"), 4u);
    EXPECT_EQ(Ocorrencias(xml, "<CodigoAplicacao>"), 1u);
    EXPECT_EQ(Ocorrencias(xml, "<CodigoAplicacao>1100000</CodigoAplicacao>"), 1u);
    // the empty decree year is written as staged, though the court's schema wants one character at least
}

// The whole category is staged as the diary holds it, without its dots, a trailing blank included, in the
// appropriation and in its changes alike.
TEST_F(ContasCorrentes, WholeCategoryIsStagedAsRead) {
    for (const int tipo : {7, 8}) {
        SCOPED_TRACE(tipo);
        // LancaAlteracao fixes a category without a blank, so the UPDATE at the end sets
        // 3.3.90.39.01 with a trailing blank for both types. With the conversion on the whole
        // category counts, and taking out the points gives 33903901 and the blank. The bar that
        // the query appends makes that blank visible.
        Monta(Com(tipo == 7 ? kDotacao : kAlteracao,
                  {"UPDATE CADCLI SET CONVERSAO_DIARIO = 'S'",
                   tipo == 7 ? LancaDotacao({1, "522190100", "'110'", "'0000'", "10", "'3.3.90.39.01 '"})
                             : LancaAlteracao({1, "522190300", "'110'", "'0000'", "'5'", "'2026'", "'10'"}),
                   "UPDATE CONDIA_TCE SET CDCATEC = '3.3.90.39.01 '"}));
        ASSERT_TRUE(Gera()) << MemoTexto();
        EXPECT_EQ(Um(std::string("SELECT CLASSIFICACAO || '|' FROM ") +
                     (tipo == 7 ? "ZMV_CCR_DOTACAOORC" : "ZMV_CCR_ALTERACAODOTACAO") + " WHERE MES = '03'"),
                  "33903901 |");
        apresentador.reset();
        TearDown();
    }
}

// The application code goes to the file as staged (it is left out only when blank): a joint package writes
// another entity's stored rows of the month, and a code stored with a trailing blank keeps it in every type.
TEST_F(ContasCorrentes, ApplicationCodeIsWrittenAsStaged) {
    // One stored row for each of five types with an application code. colunas and valores have to
    // match in number and order, and elemento is the name under which the row appears in the file.
    struct Caso {
        const char* tabela;
        const char* colunas;  // the type's own key columns and their values
        const char* valores;
        const char* elemento;
    };
    const Caso casos[] = {
        {"ZMV_CCR_DISPONIBILIDADE", "FONTERECURSOS", "'01'", "DisponibilidadeFinanceira"},
        {"ZMV_CCR_ARRECRECEITA", "CLASSIFICACAO, FONTERECURSOS", "'11125001', '01'", "ReceitaArrecadar"},
        {"ZMV_CCR_PREVRECORC", "CLASSIFICACAO, FONTERECURSOS, MESPREV", "'11125001', '01', 3", "PrevisaoReceitaOrcamentaria"},
        {"ZMV_CCR_DOTACAOORC", "ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS",
         "12, 34, 56, '04', '122', '0001', '2001', '33903900', '01'", "DotacaoOrcamentaria"},
        {"ZMV_CCR_ALTERACAODOTACAO",
         "ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, DATAALTERACAO, DECRETONUM, "
         "DECRETOANO, LEINUMERO, LEIANO",
         "12, 34, 56, '04', '122', '0001', '2001', '33903900', '01', '2026-03-15', '5', '2026', '10', '2026'",
         "AlteracaoDotacaoOrcamentaria"},
    };
    std::vector<std::string> sql{"UPDATE CADCLI SET VINC_MURAVE = 'S', VINC_PREVRECORC_MURAVE = 'S'"};
    int pk = 700;
    // The rows belong to entity 2 with court code 20, while the run is for entity 1, so they reach
    // the file as stored and are not staged anew. The code '1100000 ' has eight characters with
    // its blank. pk counts on from 700, one key per row.
    for (const auto& c : casos)
        sql.push_back(std::string("INSERT INTO ") + c.tabela + " (PK_" + c.tabela +
                      ", DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, CODIGO, " + c.colunas +
                      ", CODIGOAPLICACAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, "
                      "SALDOFINAL, NATFINAL) VALUES (" + std::to_string(pk++) + ", 0, 2, 20, '03', '2026', 0, " +
                      c.valores + ", '1100000 ', '821110100', 0, 'C', 0, 0, 5, 'C')");
    Monta(sql);
    m->CONJUNTO = true;
    m->ComboTipoIndex = 1;
    m->GERA_ISOLADO = false;
    for (int p = 2; p <= 7; ++p) tela->memoria.MarcaParte(p, false);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << testing::PrintToString(Memo());
    const std::string xml = Le(*arquivo);
    for (const auto& c : casos) {
        const std::string elemento = c.elemento;
        // Cuts out the element of one type, from its opening tag to its closing one, so that the
        // code found is its own and not that of a neighbour in the same file.
        const size_t inicio = xml.find("<" + elemento + ">");
        ASSERT_NE(inicio, std::string::npos) << elemento << "\n" << xml;
        const std::string item = xml.substr(inicio, xml.find("</" + elemento + ">", inicio) - inicio);
        EXPECT_NE(item.find("<CodigoAplicacao>1100000 </CodigoAplicacao>"), std::string::npos) << item;
    }
    ValidaContasCorrentes(*arquivo);
}

// A change without a decree has an empty key that the listing never shows: alone, it leaves the status generated.
TEST_F(ContasCorrentes, AppropriationChangeWithoutDecreeAloneKeepsTheStatusGenerated) {
    // A single entry whose 999 stands for no code and whose account has the nature D of its debit,
    // with nothing in February. The absent decree is thus the one thing that could be reported,
    // and no line with (8) may appear.
    Monta(Com(kAlteracao, {LancaAlteracao({1, "522190300", "'999'", "'999'", "NULL", "NULL", "'10'"})}));
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    bool achou = false;
    for (const auto& l : tela->memoria.Linhas())
        if (l.descricao == "(8)AlteraçãoDotaçãoOrçamentária") {
            achou = true;
            EXPECT_EQ(l.estado, monthly::kEstadoGerado);
        }
    EXPECT_TRUE(achou);
    for (const auto& l : Memo()) EXPECT_EQ(l.find("(8)"), std::string::npos) << l;
    EXPECT_NE(Le(*arquivo).find("<NaoHouveDecreto"), std::string::npos);
    ValidaContasCorrentes(*arquivo);
}

// ---- Part 1 of the eight types ----

// One fixture month with rows of the types 1 to 8, compared byte by byte with the reference file.
TEST_F(ContasCorrentes, PartOneOfTheEightTypesMatchesTheReferenceFile) {
    std::vector<std::string> sql{
        "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('213110100', 0, 'C', 'N', 3);",
        "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('621100000', 0, 'C', 'N', 4);",
        kContaReceita, kContaPrevisao,
        "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('522190300', 0, 'D', 'N', 8);",
        Diario(1, "2026-03-10", "0", "200"), Bancario(2, "2026-03-10", "75.5", "'7'"), Fornecedor(3, "1", "12345678000199"),
        Receita(4, 1, "621100000", "2026-03-12", "1112500100"),
        Lanca({5, "112110100", "'1'", "'110'", "'0000'", "'11125001'"}),
        Lanca({6, "521110100", "'2'", "'110'", "'0000'", "'11125001'", "'3'"}),
        LancaDotacao({7, "522190100", "'110'", "'0000'"}),
        LancaAlteracao({8, "522190300", "'110'", "'0000'", "'45'", "'2026'", "'10'"})};
    // kDotacao is used in two pieces. Its first two statements are chart accounts and are inserted
    // behind the first two chart accounts of sql; the rest, organs and units, goes to the end. The
    // split relies on exactly two chart accounts at the head of kDotacao, so a change there has to
    // be followed here.
    for (size_t j = 2; j < kDotacao.size(); ++j) sql.push_back(kDotacao[j]);
    sql.insert(sql.begin() + 2, kDotacao.begin(), kDotacao.begin() + 2);
    Monta(sql, kReceitasValidas);
    for (int p = 2; p <= 7; ++p) tela->memoria.MarcaParte(p, false);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    const std::string bytes = Le(*arquivo);
    // One element of each type is expected. The opening bracket in the searched text keeps
    // AlteracaoDotacaoOrcamentaria from being counted as DotacaoOrcamentaria.
    for (const char* e : {"<DisponibilidadeFinanceira>", "<DomicilioBancario>", "<CredorFornecedor>",
                          "<IdentificadorReceitas>", "<ReceitaArrecadar>", "<PrevisaoReceitaOrcamentaria>",
                          "<DotacaoOrcamentaria>", "<AlteracaoDotacaoOrcamentaria>"})
        EXPECT_EQ(Ocorrencias(bytes, e), 1u) << e;
    const auto referencia = std::filesystem::path(QVOR_CONTACORRENTE_FIXTURES) / "golden" /
                            "BALANCETE-ISOLADO_2026_03_Marco_CONTAS-CORRENTES_A_Parte1_Tipos1a8.XML";
    // A differing document is kept for comparison as in the test of the first four types, but
    // under a name of its own, so the two tests do not overwrite each other's file.
    if (bytes != Le(referencia)) {
        const auto atual = std::filesystem::temp_directory_path() / "atual_contas_correntes_parte1_tipos1a8.XML";
        std::ofstream(atual, std::ios::binary) << bytes;
        ADD_FAILURE() << "difere de " << referencia << "; gravado em " << atual;
    }
    ValidaContasCorrentes(*arquivo);
}

// A client record without the diary-conversion column stops the document with its error.
TEST_F(ContasCorrentes, ClientRecordWithoutTheDiaryConversionColumnWritesNothing) {
    // The column is dropped after the client row has been inserted, so the installation itself
    // succeeds and the run is what fails. The error has to be the last line of the log and name
    // the column. The count and the absent file show that it came before anything was staged or
    // written.
    Monta({"ALTER TABLE CADCLI DROP CONVERSAO_DIARIO", Diario(1, "2026-03-10", "0", "200")});
    EXPECT_FALSE(Gera());
    ASSERT_GE(dialogos.Quantidade(), 1u);
    const auto memo = Memo();
    ASSERT_FALSE(memo.empty());
    EXPECT_EQ(memo.back().rfind("ERRO: ", 0), 0u) << memo.back();
    EXPECT_NE(memo.back().find("CONVERSAO_DIARIO"), std::string::npos) << memo.back();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE"), "0");
    EXPECT_FALSE(std::filesystem::exists(pasta / "BALANCETE-ISOLADO_2026_03_Março_CONTAS-CORRENTES_A.XML"));
}

// The closing months' detail check of the appropriation: an account whose balance is zero lists the details
// that still carry one, with the appropriation's classification.
TEST_F(ContasCorrentes, ThirteenthMonthListsAppropriationDetailsOfZeroBalanceAccounts) {
    auto linha = [](int pk, const char* catec, const char* credi, const char* debit) {
        return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
               "VINCODIGO_DET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC) VALUES (" +
               std::to_string(pk) + ", 0, 1, '522190100', '2026-06-10', 4, " + credi + ", " + debit +
               ", '1', '110', '0000', '010203', '04', '122', '0001', '2001', '" + catec + "')";
    };
    Monta(Com(kDotacao, {linha(1, "3.3.90.39.01", "0", "100"), linha(2, "3.3.90.30.01", "100", "0"),
                         "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT) VALUES (9, 0, 1, "
                         "'999', '2026-12-31', 34, 0, 0)"}));
    m->ComboMesIndex = 12;
    m->VERIFICA_DETALHAMENTO = true;
    ASSERT_TRUE(Gera());
    const auto memo = Memo();
    EXPECT_NE(std::find(memo.begin(), memo.end(), "ERRO TAG: (7)DOTACAOORCAMENTÁRIA "), memo.end());
    EXPECT_NE(std::find(memo.begin(), memo.end(),
                        "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 522190100; ORGAO: 12; UO: 34; UE: 56; FUNÇÃO: 04; "
                        "SUBFUNÇÃO: 122; PROGRAMA: 0001; PROJATIV: 2001; CATEC: 3.3.90.39; FONTE: 1 == SALDO: 100.00"),
              memo.end());
}

// The stored month of a change is found by its act as well; without the switch an account outside the list
// names its code after the law in the not-found line.
TEST_F(ContasCorrentes, AppropriationChangesAreComparedWithTheStoredMonthByTheirAct) {
    // Two acts that differ in the law, 10 and 11, each with 10 in February and 10 in March.
    // February is stored for law 10 with 12.00, so that one differs, and law 11 is not found. If
    // the act were not compared, the stored row would serve both. The two texts place the
    // application code differently: before the date in the first, after the law in the second.
    Monta(Com(kAlteracao,
              {LancaAlteracao({1, "522190300", "'110'", "'0000'", "'5'", "'2026'", "'10'", "2026-02-10"}),
               LancaAlteracao({2, "522190300", "'110'", "'0000'", "'5'", "'2026'", "'10'"}),
               LancaAlteracao({3, "522190300", "'110'", "'0000'", "'5'", "'2026'", "'11'", "2026-02-10"}),
               LancaAlteracao({4, "522190300", "'110'", "'0000'", "'5'", "'2026'", "'11'"}),
               "INSERT INTO ZMV_CCR_ALTERACAODOTACAO (PK_ZMV_CCR_ALTERACAODOTACAO, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, "
               "EXERC, CODIGO, ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, "
               "CODIGOAPLICACAO, DATAALTERACAO, DECRETONUM, DECRETOANO, LEINUMERO, LEIANO, CONTACONTABIL, SALDOINICIAL, "
               "NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (500, 0, 1, 12, '02', '2026', 0, "
               "12, 34, 56, '04', '122', '0001', '2001', '33903900', '01', '1100000', '2026-03-15', '5', '2026', '10', "
               "'2026', '522190300', 0, 'D', 0, 12, 12, 'D')"}));
    ASSERT_TRUE(Gera());
    const auto memo = Memo();
    EXPECT_NE(std::find(memo.begin(), memo.end(),
                        "ALTERACAODOTACAOORCAMENTARIA(8): SALDO DO XML ANTERIOR (12.00) DIFERENTE DO SALDO DO DIÁRIO "
                        "(10.00) PARA A DOTAÇÃO >= ORGÃO: 12, UO: 34, UE: 56, FUNÇÃO: 04, SUBFUNÇÃO: 122, PROGRAMA: 0001, "
                        "AÇÃO: 2001, CLASSIFICAÇÃO: 33903900, FONTE DE RECURSO: 01, CODIGO APLICAÇÃO: 1100000, DATA "
                        "ALTERAÇÃO: 2026-03-15, DECRETO NÚMERO: 5, DECRETO ANO: 2026, LEI NÚMERO: 10, LEI ANO: 2026, CONTA "
                        "CONTABIL: 522190300, ENTIDADE QVOR: 1!"),
              memo.end());
    EXPECT_NE(std::find(memo.begin(), memo.end(),
                        "ALTERACAODOTACAOORCAMENTARIA(8): DOTAÇÃO >= ORGÃO: 12, UO: 34, UE: 56, FUNÇÃO: 04, SUBFUNÇÃO: 122, "
                        "PROGRAMA: 0001, AÇÃO: 2001, CLASSIFICAÇÃO: 33903900, FONTE DE RECURSO: 01, DATA ALTERAÇÃO: "
                        "2026-03-15, DECRETO NÚMERO: 5, DECRETO ANO: 2026, LEI NÚMERO: 11, LEI ANO: 2026, CODIGO "
                        "APLICAÇÃO: 1100000, CONTA CONTABIL: 522190300, ENTIDADE QVOR: 1 COM SALDO DE 10.00 E NÃO "
                        "ENCONTRANDO NO XML ANTERIOR!"),
              memo.end());
    // Both rows open with the diary's 10; the stored 12 is reported and not taken over as the
    // opening.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_ALTERACAODOTACAO WHERE MES = '03' AND SALDOINICIAL = 10"), "2");
}

// The closing months' detail check of the appropriation and of its changes groups by the check's own
// columns: lines that cancel out within them are no finding. The appropriation takes the whole category and
// the code only with the switch; the changes take the category's first 9 characters, the code's group and
// split only with the switch, and the act.
TEST_F(ContasCorrentes, ThirteenthMonthDetailCheckGroupsByItsOwnColumns) {
    // credi and debit go into the statement as bare numbers; the other members are quoted when it
    // is built, so they are given here without quotes.
    struct Lancamento {
        const char* catec;
        const char* grupo;
        const char* fonte;
        const char* lei;
        const char* credi;
        const char* debit;
    };
    // four pairs, each summing to zero over the account: by category detail, by code group, by source or law,
    // by a one-character code group (the group and its split are shown apart)
    const Lancamento lancamentos[] = {
        {"3.3.90.39.01", "110", "1", "10", "0", "100"}, {"3.3.90.39.02", "110", "1", "10", "100", "0"},
        {"3.3.90.39.01", "110", "1", "10", "0", "50"},  {"3.3.90.39.01", "120", "1", "10", "50", "0"},
        {"3.3.90.39.01", "110", "1", "11", "0", "30"},  {"3.3.90.39.01", "110", "2", "12", "30", "0"},
        {"3.3.90.39.01", "1", "3", "13", "0", "5"},     {"3.3.90.39.01", "110", "3", "13", "5", "0"}};
    // Type 7 without the code gives 100 - 100 + 50 - 50 + 30 = 30.00 for source 1, -30.00 for
    // source 2, and 0 for source 3, which is not listed. With the code, category 3.3.90.39.01
    // under group 110 gives 100 + 50 + 30 = 180.00. Type 8 with the code joins the categories
    // ending in 01 and 02 and keeps the laws apart: law 10 under group 110 gives 100 - 100 + 50 =
    // 50.00.
    struct Caso {
        int tipo;
        bool comCodigo;
        std::vector<std::string> detalhes;
    };
    const std::string dotacao =
        "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 522190100; ORGAO: 12; UO: 34; UE: 56; FUNÇÃO: 04; SUBFUNÇÃO: 122; "
        "PROGRAMA: 0001; PROJATIV: 2001; CATEC: ";
    const std::string alteracao =
        "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 522190300; ORGAO: 12; UO: 34; UE: 56; FUNÇÃO: 04; SUBFUNÇÃO: 122; "
        "PROGRAMA: 0001; PROJATIV: 2001; CATEC: 3.3.90.39; FONTE: ";
    const std::string ato = "; NUMERO ATO: 5; ATO ANO: 2026; LEI NUMERO: ";
    const std::string fim = "; LEI ANO: 2026; DATA: 2026-03-15 == SALDO: ";
    const Caso casos[] = {
        {7, false, {dotacao + "3.3.90.39; FONTE: 1 == SALDO: 30.00", dotacao + "3.3.90.39; FONTE: 2 == SALDO: -30.00"}},
        {7, true,
         {dotacao + "3.3.90.39.01; FONTE: 1; VINCULO: 110.0000 == SALDO: 180.00",
          dotacao + "3.3.90.39.01; FONTE: 1; VINCULO: 120.0000 == SALDO: -50.00",
          dotacao + "3.3.90.39.01; FONTE: 2; VINCULO: 110.0000 == SALDO: -30.00",
          dotacao + "3.3.90.39.01; FONTE: 3; VINCULO: 1.0000 == SALDO: 5.00",
          dotacao + "3.3.90.39.01; FONTE: 3; VINCULO: 110.0000 == SALDO: -5.00",
          dotacao + "3.3.90.39.02; FONTE: 1; VINCULO: 110.0000 == SALDO: -100.00"}},
        {8, false, {alteracao + "1" + ato + "11" + fim + "30.00", alteracao + "2" + ato + "12" + fim + "-30.00"}},
        {8, true,
         {alteracao + "1; VINCULO: 110.0000" + ato + "10" + fim + "50.00",
          alteracao + "1; VINCULO: 110.0000" + ato + "11" + fim + "30.00",
          alteracao + "1; VINCULO: 120.0000" + ato + "10" + fim + "-50.00",
          alteracao + "2; VINCULO: 110.0000" + ato + "12" + fim + "-30.00",
          alteracao + "3; VINCULO: 1.0000" + ato + "13" + fim + "5.00",
          alteracao + "3; VINCULO: 110.0000" + ato + "13" + fim + "-5.00"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + (c.comCodigo ? " com o código" : " sem o código"));
        std::vector<std::string> sql = c.tipo == 7 ? kDotacao : kAlteracao;
        // One switch, VINC_MURAVE, governs the code in the detail check of both types.
        if (c.comCodigo) sql.push_back("UPDATE CADCLI SET VINC_MURAVE = 'S'");
        int pk = 1;
        for (const auto& l : lancamentos)
            sql.push_back("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, "
                          "VINGRUPO, VINCODIGO_DET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, DATA_XML, "
                          "NUMEROATO, ATO_ANO, LEI_NUMERO, LEI_ANO) VALUES (" + std::to_string(pk++) + ", 0, 1, '" +
                          (c.tipo == 7 ? "522190100" : "522190300") + "', '2026-06-10', 4, " + l.credi + ", " + l.debit +
                          ", '" + l.fonte + "', '" + l.grupo + "', '0000', '010203', '04', '122', '0001', '2001', '" +
                          l.catec + "', '2026-03-15', '5', '2026', '" + l.lei + "', '2026')");
        sql.push_back("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT) VALUES (99, 0, 1, "
                      "'999', '2026-12-31', 34, 0, 0)");
        Monta(sql);
        m->ComboMesIndex = 12;
        m->VERIFICA_DETALHAMENTO = true;
        ASSERT_TRUE(Gera());
        const auto memo = Memo();
        const std::string cabecalho =
            c.tipo == 7 ? "ERRO TAG: (7)DOTACAOORCAMENTÁRIA " : "ERRO TAG: (8)ALTERACAODOTACAOORCAMENTARIA ";
        auto it = std::find(memo.begin(), memo.end(), cabecalho);
        ASSERT_NE(it, memo.end()) << MemoTexto();
        // The heading and the two lines after it are passed over; the details run from the third
        // line to the next empty one. The distance check makes it + 3 a valid position, at most
        // the end.
        ASSERT_GE(memo.end() - it, 3);
        std::vector<std::string> detalhes;
        for (auto d = it + 3; d != memo.end() && !d->empty(); ++d) detalhes.push_back(*d);
        // The details are sorted here and the expectations are written in that order, so the test
        // does not say in which order the log has them.
        std::sort(detalhes.begin(), detalhes.end());
        EXPECT_EQ(detalhes, c.detalhes) << MemoTexto();
        apresentador.reset();
        TearDown();
    }
}

// Without the switch a listed appropriation account is searched in the stored month without its application
// code: the stored row is found whatever code it holds, and the balances are compared.
TEST_F(ContasCorrentes, ListedAppropriationAccountIsFoundInTheStoredMonthWithoutItsCode) {
    std::string fevereiro = LancaDotacao({1, "622110000", "'110'", "'0000'"});
    // LancaDotacao fixes the date, so the February entry is made by replacing the ten characters
    // of 2026-03-10 in the finished statement. If that date changed there, find would return npos
    // and replace would throw.
    fevereiro.replace(fevereiro.find("2026-03-10"), 10, "2026-02-10");
    // The stored row holds the code 1100000, whereas the key of the listed account 622110000 has
    // none without the switch. A lookup by code would miss it and log a not-found line. Once
    // found, its 12.00 meets the opening of 10.00 and gives the one line of differing balances.
    Monta(Com(kDotacao,
              {fevereiro, LancaDotacao({2, "622110000", "'110'", "'0000'"}),
               "INSERT INTO ZMV_CCR_DOTACAOORC (PK_ZMV_CCR_DOTACAOORC, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, CODIGO, "
               "ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, "
               "CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES "
               "(500, 0, 1, 12, '02', '2026', 0, 12, 34, 56, '04', '122', '0001', '2001', '33903900', '01', '1100000', "
               "'622110000', 0, 'D', 0, 12, 12, 'D')"}));
    ASSERT_TRUE(Gera());
    int diferencas = 0;
    for (const auto& l : Memo()) {
        EXPECT_EQ(l.find("NÃO ENCONTRANDO"), std::string::npos) << l;
        if (l.rfind("DOTACAOORCAMENTARIA(7): SALDO DO XML ANTERIOR (12.00) DIFERENTE DO SALDO DO DIÁRIO (10.00)", 0) == 0)
            ++diferencas;
    }
    EXPECT_EQ(diferencas, 1) << MemoTexto();
}

// Without the switch a listed change account is searched in the stored month without its application code:
// the stored row is found whatever code it holds, and the balances are compared.
TEST_F(ContasCorrentes, ListedChangeAccountIsFoundInTheStoredMonthWithoutItsCode) {
    // The same situation for type 8 on account 522130100, with the act equal on both sides so that
    // the code is the sole difference. The expected text goes from the law straight to the
    // account; a code named in between would mean that the account was not treated as a listed
    // one.
    Monta(Com(kAlteracao,
              {LancaAlteracao({1, "522130100", "'110'", "'0000'", "'5'", "'2026'", "'10'", "2026-02-10"}),
               LancaAlteracao({2, "522130100", "'110'", "'0000'", "'5'", "'2026'", "'10'"}),
               "INSERT INTO ZMV_CCR_ALTERACAODOTACAO (PK_ZMV_CCR_ALTERACAODOTACAO, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, "
               "EXERC, CODIGO, ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, "
               "CODIGOAPLICACAO, DATAALTERACAO, DECRETONUM, DECRETOANO, LEINUMERO, LEIANO, CONTACONTABIL, SALDOINICIAL, "
               "NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (500, 0, 1, 12, '02', '2026', 0, "
               "12, 34, 56, '04', '122', '0001', '2001', '33903900', '01', '1100000', '2026-03-15', '5', '2026', '10', "
               "'2026', '522130100', 0, 'D', 0, 12, 12, 'D')"}));
    ASSERT_TRUE(Gera());
    EXPECT_TRUE(NoMemo("ALTERACAODOTACAOORCAMENTARIA(8): SALDO DO XML ANTERIOR (12.00) DIFERENTE DO SALDO DO DIÁRIO "
                       "(10.00) PARA A DOTAÇÃO >= ORGÃO: 12, UO: 34, UE: 56, FUNÇÃO: 04, SUBFUNÇÃO: 122, PROGRAMA: 0001, "
                       "AÇÃO: 2001, CLASSIFICAÇÃO: 33903900, FONTE DE RECURSO: 01, DATA ALTERAÇÃO: 2026-03-15, DECRETO "
                       "NÚMERO: 5, DECRETO ANO: 2026, LEI NÚMERO: 10, LEI ANO: 2026, CONTA CONTABIL: 522130100, ENTIDADE "
                       "QVOR: 1!"))
        << MemoTexto();
    for (const auto& l : Memo()) EXPECT_EQ(l.find("NÃO ENCONTRANDO"), std::string::npos) << l;
}

// The nature of a staged balance: by its sign, and for a zero balance by the account's first digit (empty past 8).
TEST(NaturezaSaldo, SinalOuPrimeiroDigitoDaConta) {
    // For a balance that is not zero the sign decides whatever the first digit is: 0.01 on
    // 211110100 is D and -0.01 on 111110100 is C. At zero the digits 1, 3, 5 and 7 give D, and 2,
    // 4, 6 and 8 give C; 9 and an empty account give an empty text.
    const struct {
        const char* conta;
        const char* valor;
        const char* natureza;
    } casos[] = {
        {"211110100", "0.01", "D"}, {"111110100", "-0.01", "C"}, {"111", "0", "D"}, {"211", "0", "C"},
        {"311", "0", "D"},          {"411", "0", "C"},           {"511", "0", "D"}, {"611", "0", "C"},
        {"711", "0", "D"},          {"811", "0", "C"},           {"911", "0", ""},  {"", "0", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cco::NaturezaSaldo(c.conta, db::Decimal::Parse(c.valor)), c.natureza) << c.conta << "/" << c.valor;
    // The companion of the nature: the staged amounts have no sign, 20.00 for a balance of -20,
    // and D or C says on which side they stand.
    EXPECT_EQ(cco::ValorAbsoluto(db::Decimal::Parse("-12.34")).ToString(2), "12.34");
}

// The builder deletes a staged month and emits it (by entity, code and key) with the engine walking the staging
// table's month index: no sort of the month's rows, whose memory would grow with them. The texts are the
// builder's, for the joint and the isolated package, with and without the partition condition.
TEST(ContasCorrentesIndices, EachStagingTableIsDeletedAndEmittedByItsMonthIndexWithoutASort) {
    test::TestInstallation inst;
    for (const char* t : monthly::TabelasContaCorrente()) {
        // substr(4) takes off ZMV_, so ZMV_CCR_BANCARIO is expected to have the index
        // IDX_CCR_BANCARIO_MES. A new staging table in TabelasContaCorrente needs a month index
        // named after this pattern to pass.
        const std::string tabela(t), indice = "IDX_" + tabela.substr(4) + "_MES";
        for (const char* particao : {"", "  AND DB = 0 "}) {
            SCOPED_TRACE(tabela + particao);
            // The empty text is the joint package and the other the isolated one with a single
            // entity. Each is tried with and without the partition condition, so there are four
            // selections and two deletions per table.
            for (const char* entidade : {"", " AND ENTIDADE_QVOR = :CC_ENTIDADE"}) {
                db::Query q(inst.Fiscal());
                // The plan belongs to exactly this text, so a change to the builder's conditions
                // or order has to be repeated here, otherwise the test goes on judging a statement
                // that is no longer sent.
                q.SetSQL("SELECT * FROM " + tabela + " WHERE MES = :CC_MES AND EXERC = :CC_EXERC" + entidade + particao +
                         " ORDER BY ENTIDADE_QVOR, CODIGO, PK_" + tabela);
                // In a Firebird plan ORDER followed by an index means that the rows are read in
                // the order of that index; a separate sort would show as SORT. The whole text is
                // compared, so the choice of another index fails as well.
                EXPECT_EQ(q.Plano(), "PLAN (" + tabela + " ORDER " + indice + ")");
            }
            db::Query d(inst.Fiscal());
            d.SetSQL("DELETE FROM " + tabela + " WHERE ENTIDADE_QVOR = :CC_ENTIDADE AND EXERC = :CC_EXERC AND MES = :CC_MES" +
                     particao);
            // A deletion needs no order, so the index stands under INDEX, as a lookup of the
            // matching rows. A plan that reads the whole table would say NATURAL instead.
            EXPECT_EQ(d.Plano(), "PLAN (" + tabela + " INDEX (" + indice + "))");
        }
    }
}

}  // namespace
