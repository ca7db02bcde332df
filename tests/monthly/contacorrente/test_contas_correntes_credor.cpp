// The current accounts keyed by creditor (advances 19 to 21, agreements 22 to 24, contracts 25) on a temporary
// installation: the Parte 5 document against the schema and the reference file with the creditor choice of
// every kind, each family's keys, texts and departures, and nothing lost when a diary value is no number.
#include <gtest/gtest.h>

#include <map>

#include "monthly/contacorrente/TiposCredor.h"
#include "platform/db/Estatisticas.h"
#include "InstalacaoContasCorrentes.h"

using namespace qvor;
namespace cco = qvor::monthly::contacorrente;

namespace {

using Campos = std::map<std::string, std::string>;

// The diary columns of each family with their usual values (SQL literals).
const Campos kAdiantamento{{"NDOC", "'15'"},        {"ANO_DOC", "'2026'"},      {"FORN_TIPO", "'1'"},
                           {"FORN_IDENT", "'12345678000199'"}, {"AD_PERIODO", "'3'"}, {"DATA_XML", "'2026-03-10'"}};
// As staged by types 22 to 24, these values become source "01", the one digit padded to two, and
// application code "1100000", which is the link group "110" followed by the link code "0000". The
// expected rows and log texts below rest on this derivation, so changing a value here means
// changing them as well.
const Campos kConvenio{{"NUMCONV", "'7'"},   {"ANO_CONV", "'2025'"},     {"FORN_TIPO", "'1'"},
                       {"FORN_IDENT", "'12345678000199'"}, {"FONGRUPO", "'1'"}, {"VINGRUPO", "'110'"},
                       {"VINCODIGO_DET", "'0000'"}, {"DATA_XML", "'2026-03-10'"}};
// A contract is identified by number, year, creditor kind and creditor number alone. There is no
// date, source or link column, which is why the missing-field cases of type 25 name four fields
// where those of an agreement name eight.
const Campos kContrato{{"NUMCONTRATO", "'1'"}, {"ANO_CONTRATO", "'2023'"}, {"FORN_TIPO", "'1'"},
                       {"FORN_IDENT", "'12345678000199'"}};

// The base is taken by value, so the shared constants stay as they are and each case gets its own
// copy. An entry of mudancas replaces the column of that name or adds a new one. Values are SQL
// literals: text needs its inner quotes, as in "'2'", while a missing value is the bare word NULL.
Campos Com(Campos base, const Campos& mudancas) {
    for (const auto& [k, v] : mudancas) base[k] = v;
    return base;
}

// One diary line: account, entry date, credit, debit and the family's columns; budget location "010203".
std::string Diario(int pk, const char* balco, const char* datae, const char* credi, const char* debit,
                   const Campos& campos, int ug = 1, int ie = 4) {
    // The key is written twice, as PK_CONDIA_TCE and as SEQUENCIA. Together with event '7' and
    // group '2' it explains the listing text the tests expect: a line made with pk 1 is logged as
    // "EVENTO: 7 -- GRUPO: 2 -- CONTROLE: 1". Keys must therefore differ within one installation.
    std::string colunas = "PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, CODLO, SEQUENCIA, EVENTO, GRUPO, DISCRI";
    // Account and date are quoted here, but the two amounts are spliced in as bare numbers, so
    // callers pass "100" and not "'100'". The fixed budget location is what the stored rows show
    // as UO 20 and UE 30.
    std::string valores = std::to_string(pk) + ", 0, " + std::to_string(ug) + ", '" + balco + "', '" + datae + "', " +
                          std::to_string(ie) + ", " + credi + ", " + debit + ", '010203', " + std::to_string(pk) +
                          ", '7', '2', 'HISTORICO'";
    // Each pass extends both strings, which keeps the column names and the values in step. The map
    // must not hold one of the common columns above, because an INSERT that names a column twice
    // is refused.
    for (const auto& [c, v] : campos) {
        colunas += ", " + c;
        valores += ", " + v;
    }
    // A family column that the map leaves out is not mentioned in the statement and so gets no
    // value from the test. Cases that need a missing field still write NULL explicitly, which
    // keeps the intention visible.
    return "INSERT INTO CONDIA_TCE (" + colunas + ") VALUES (" + valores + ")";
}

// The chart accounts of the seven types (credit nature, never inverted).
const char* const kConta[] = {"", "811900000", "812000000", "812100000", "812200000", "812300000", "812400000", "812500000"};
// The table starts with an empty entry for 18, so that type 19 finds "811900000" at index 1 and
// type 25 finds "812500000" at index 7. Only 19 to 25 are meaningful arguments; the index is not
// checked.
const char* Conta(int tipo) { return kConta[tipo - 18]; }

// The month 13 cases add this December line to their data. It has zero credit and zero debit and
// uses an account outside the seven, so it changes no balance under test, and its key 999 stays
// clear of the small keys the cases give their own lines.
const std::string kFechamento =
    "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT) VALUES (999, 0, 1, '999', "
    "'2026-12-31', 34, 0, 0)";

// A row stored by an earlier run for February: the common columns, then the type's own (SQL literals).
std::string Armazenado(const std::string& tabela, const char* conta, const char* saldo, const Campos& proprias) {
    // The table name also forms the name of the key column and, further down, of the generator.
    // ZMV_CCR_CONTRATOS, for example, needs PK_ZMV_CCR_CONTRATOS and GEN_ZMV_CCR_CONTRATOS, so
    // this helper works only for tables that follow that naming.
    std::string colunas = "PK_" + tabela + ", DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, CODIGO, CONTACONTABIL, "
                          "SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL";
    // GEN_ID moves the generator on by one at every insert, so two stored rows in one case get
    // different keys even when all else is equal. Only the final balance varies between callers,
    // since that is the figure the next month's opening balance is held against; the opening and
    // the movements stay zero.
    std::string valores = "GEN_ID(GEN_" + tabela + ", 1) + 1000, 0, 1, 101, '02', '2026', 0, '" + conta + "', 0, 'C', 0, 0, " +
                          saldo + ", 'C'";
    // The type's own columns form the key by which March looks for its February row. A case that
    // wants no match changes one of them, as with a settlement date of 11 March in place of 10
    // March.
    for (const auto& [c, v] : proprias) {
        colunas += ", " + c;
        valores += ", " + v;
    }
    return "INSERT INTO " + tabela + " (" + colunas + ") VALUES (" + valores + ")";
}
// This is kAdiantamento as type 19 stores it: kind '1' becomes '01', period '3' becomes the number
// 3, DATA_XML becomes the payment date, and the budget location becomes UO 20 and UE 30. It has to
// agree with that diary constant, or the stored February would no longer be found.
const Campos kAdiantamentoArmazenado{{"ORGAO", "101"}, {"UO", "20"}, {"UE", "30"}, {"NUMEROEMPENHO", "'15'"},
                                     {"ANOEMPENHO", "'2026'"}, {"PERIODOAPLICACAO", "3"},
                                     {"DATAPAGAMENTO", "'2026-03-10'"}, {"TIPOCREDOR", "'01'"},
                                     {"NUMEROCREDOR", "'12345678000199'"}};
// type 19's stored columns without the application period and its payment date (types 20 and 21 add their own date)
const Campos kAdiantamentoSemPeriodo{{"ORGAO", "101"}, {"UO", "20"}, {"UE", "30"}, {"NUMEROEMPENHO", "'15'"},
                                     {"ANOEMPENHO", "'2026'"}, {"TIPOCREDOR", "'01'"}, {"NUMEROCREDOR", "'12345678000199'"}};
// This is kConvenio as type 23 stores it, with source '1' as '01' and link group plus link code as
// '1100000'. The three agreement maps differ only in the name of the date column, which is filled
// from DATA_XML in each case.
const Campos kRecebimentoArmazenado{{"TIPOCREDOR", "'01'"}, {"NUMEROCREDOR", "'12345678000199'"},
                                    {"NUMEROCONVENIO", "'7'"}, {"ANOCONVENIO", "'2025'"}, {"FONTERECURSOS", "'01'"},
                                    {"CODIGOAPLICACAO", "'1100000'"}, {"DATARECEBIMENTO", "'2026-03-10'"}};
// The case with two stored rows of one key uses this map twice, with balances 30 and 20. The March
// groups also open at 30 and 20, but both are compared with the first row, so the second gives the
// line "(30.00) DIFERENTE ... (20.00)" and the first gives none.
const Campos kConcessaoArmazenado{{"TIPOCREDOR", "'01'"}, {"NUMEROCREDOR", "'12345678000199'"},
                                  {"NUMEROCONVENIO", "'7'"}, {"ANOCONVENIO", "'2025'"}, {"FONTERECURSOS", "'01'"},
                                  {"CODIGOAPLICACAO", "'1100000'"}, {"DATACONCESSAO", "'2026-03-10'"}};
// The settlement date belongs to the key. With this map unchanged, a stored 100 matches an opening
// balance of 100 and nothing is logged; with the date moved by one day, the same 100 is reported
// as not found.
const Campos kQuitacaoArmazenado{{"TIPOCREDOR", "'01'"}, {"NUMEROCREDOR", "'12345678000199'"},
                                 {"NUMEROCONVENIO", "'7'"}, {"ANOCONVENIO", "'2025'"}, {"FONTERECURSOS", "'01'"},
                                 {"CODIGOAPLICACAO", "'1100000'"}, {"DATAQUITACAO", "'2026-03-10'"}};
// All four columns decide the match. A stored row for contract 1 of year 2024 does not serve
// contract 1 of 2023, even though number, creditor and balance agree.
const Campos kContratoArmazenado{{"NUMEROCONTRATO", "'1'"}, {"ANOCONTRATO", "'2023'"}, {"TIPOCREDOR", "'01'"},
                                 {"NUMEROCREDOR", "'12345678000199'"}};

// Tests call Monta first, since it builds the installation that Gera, Memo, Estado and the query
// helpers then work on. Settings on m, such as the month, belong between Monta and the run,
// because an earlier value would be set on an object that is about to be replaced.
class ContasCorrentesCredor : public test::InstalacaoContasCorrentes {
protected:
    // The script is put together in a fixed order: the basic installation, the seven accounts,
    // then the statements of the case. Because the case comes last, it can delete or update what
    // the basic installation inserted, as "DELETE FROM TABORGAO" does.
    void Monta(const std::vector<std::string>& extra) {
        auto sql = ClienteEntidades(false);
        // TAG ties each account to its type. With credit nature and no inversion, a credit of 100
        // gives a final balance of 100 C, while a lone debit of 40 gives 40 on the wrong side,
        // which is how the inverted-balance cases are produced.
        for (int t = 19; t <= 25; ++t)
            sql.push_back(std::string("INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('") + Conta(t) +
                          "', 0, 'C', 'N', " + std::to_string(t) + ");");
        // Diary lines are part of these statements too, so they go in after the accounts they
        // refer to.
        sql.insert(sql.end(), extra.begin(), extra.end());
        Instala(sql, 5);
        // This has to follow Instala, which creates the object behind m; one test even resets m
        // before it calls Monta again.
        m->TCE = "101";
    }
};

// Each Credor element of a document, in document order, without its blanks between tags.
std::vector<std::string> Credores(const std::string& xml) {
    std::vector<std::string> r;
    // Each search resumes one character after the previous opening tag, so every element is found
    // once and in document order. A document without any gives an empty vector.
    for (size_t i = xml.find("<Credor>"); i != std::string::npos; i = xml.find("<Credor>", i + 1)) {
        // The closing tag is taken to exist. The caller validates the file before it hands the
        // text over, so every opening tag has its partner.
        const size_t f = xml.find("</Credor>", i);
        std::string s;
        // The scan begins just behind an opening tag, so it is between tags from the start and the
        // indentation before the first child is dropped.
        bool entreTags = true;
        // The 8 is the length of "<Credor>", so copying begins with the first character after the
        // tag and stops before the closing one.
        for (size_t k = i + 8; k < f; ++k) {
            const char c = xml[k];
            // The flag is updated before the blank test below. From '<' up to the next '>' it is
            // false, so the blank before an attribute, as in "<gen:CPF Tipo=", is kept.
            if (c == '>') entreTags = true;
            if (c == '<') entreTags = false;
            // Element text also lies between tags, so blanks inside a number are lost as well: "
            // 123 " would come out as "123". Tests about such blanks must search the raw text
            // instead of using this function.
            if (entreTags && (c == ' ' || c == '\n' || c == '\r')) continue;
            s += c;
        }
        r.push_back(s);
    }
    return r;
}

// Builds the expected text in exactly the form Credores leaves behind: no indentation, one blank
// before the attribute, double quotes. The two are compared as plain strings, so a change in one
// needs the same change in the other. An empty tipo gives Tipo="" and does not drop the attribute.
std::string Credor(const char* elemento, const char* tipo, const char* numero) {
    return std::string("<gen:") + elemento + " Tipo=\"" + tipo + "\"><gen:Numero>" + numero + "</gen:Numero></gen:" +
           elemento + ">";
}

// These checks need no installation, so they run as plain tests without the fixture.
TEST(TiposCredor, TwoDigitKinds) {
    // The padding works on the number: a single digit gets a leading zero, longer values are never
    // cut, and a sign stays in front, so "-1" becomes "-01". Text that is no number throws, and
    // the Conversao cases show what that does to a whole run.
    EXPECT_EQ(cco::DoisDigitos("1"), "01");
    EXPECT_EQ(cco::DoisDigitos("10"), "10");
    EXPECT_EQ(cco::DoisDigitos("123"), "123");
    EXPECT_EQ(cco::DoisDigitos("-1"), "-01");
    EXPECT_THROW(cco::DoisDigitos("A"), std::exception);
    // Each family's descriptor function accepts only its own types. An agreement type given to the
    // advances, or the other way round, throws and does not return a descriptor of the wrong
    // family.
    EXPECT_THROW(cco::DescritorAdiantamento(22), std::invalid_argument);
    EXPECT_THROW(cco::DescritorConvenio(19), std::invalid_argument);
}

// Parte 5 with one creditor of every kind over the seven types: the rows staged, one item per row with exactly
// one identification child, the file valid and equal to the reference; a re-run stages the same rows.
TEST_F(ContasCorrentesCredor, ParteFiveDocumentChoosesTheCreditorElementByKind) {
    Monta({
        Diario(1, Conta(19), "2026-03-10", "100", "0", kAdiantamento),
        // only the payment date differs: an item of its own
        Diario(2, Conta(19), "2026-03-11", "40", "0", Com(kAdiantamento, {{"DATA_XML", "'2026-03-11'"}})),
        Diario(3, Conta(19), "2026-03-12", "5", "0",
               Com(kAdiantamento, {{"FORN_TIPO", "'2'"}, {"FORN_IDENT", "'00012345678'"}})),
        // type 20 keeps no application period: the two lines are one row
        Diario(4, Conta(20), "2026-03-10", "10", "0", Com(kAdiantamento, {{"FORN_TIPO", "'3'"}})),
        Diario(5, Conta(20), "2026-03-11", "20", "0", Com(kAdiantamento, {{"FORN_TIPO", "'3'"}, {"AD_PERIODO", "'4'"}})),
        Diario(6, Conta(21), "2026-03-10", "7", "0", Com(kAdiantamento, {{"FORN_TIPO", "'10'"}})),
        Diario(7, Conta(22), "2026-03-10", "50", "0", Com(kConvenio, {{"FORN_TIPO", "'4'"}})),
        Diario(8, Conta(23), "2026-03-10", "60", "0", Com(kConvenio, {{"FORN_TIPO", "'2'"}, {"FONGRUPO", "'123'"}})),
        Diario(9, Conta(24), "2026-03-10", "70", "0", Com(kConvenio, {{"FORN_TIPO", "'11'"}})),
        // a kind of blanks only: an empty TIPOCREDOR, written as a generic inscription with an empty Tipo
        Diario(10, Conta(25), "2026-03-10", "80", "0", Com(kContrato, {{"FORN_TIPO", "' '"}})),
        Diario(11, Conta(25), "2026-03-10", "90", "0", Com(kContrato, {{"FORN_TIPO", "'10'"}, {"NUMCONTRATO", "'2'"}})),
    });
    // The result is tested like a pointer and is empty when no file was produced. The message of
    // the assertion below then shows the last log line, which is usually the quickest way to the
    // cause.
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << (Memo().empty() ? "" : Memo().back());
    EXPECT_EQ(arquivo->filename().string(), "BALANCETE-ISOLADO_2026_03_Março_CONTAS-CORRENTES_A.XML_Parte5");
    // An empty log also shows that the contract whose creditor kind is a single blank was not
    // listed as having a missing field. A NULL in the same column would have been.
    EXPECT_EQ(Memo(), std::vector<std::string>{});
    for (const char* r : {"(19)ConcessaoAdiantamento", "(20)UtilizadoAdiantamento", "(21)DevolucaoAdiantamentos",
                          "(22)ConcessaoConvenios", "(23)RecebimentoConvenios", "(24)QuitacaoConvenios", "(25)Contratos"})
        EXPECT_EQ(Estado(r), monthly::kEstadoGerado) << r;

    // Ordering by the primary key shows the order of staging. The row with kind 02 comes second
    // although its diary line was third, because its payment date, 10 March, precedes that of the
    // 40 row, 11 March.
    const auto adiantamentos = Todas(
        "SELECT ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, PERIODOAPLICACAO, DATAPAGAMENTO, TIPOCREDOR, NUMEROCREDOR, "
        "CONTACONTABIL, SALDOFINAL, NATFINAL FROM ZMV_CCR_CONCADIANTAMENTO ORDER BY PK_ZMV_CCR_CONCADIANTAMENTO");
    EXPECT_EQ(adiantamentos, (std::vector<std::string>{
                                 "101|20|30|15|2026|3|2026-03-10|01|12345678000199|811900000|100|C",
                                 "101|20|30|15|2026|3|2026-03-10|02|00012345678|811900000|5|C",
                                 "101|20|30|15|2026|3|2026-03-11|01|12345678000199|811900000|40|C"}));
    // This query has no ORDER BY, which is acceptable only because exactly one row is expected. A
    // second row would mean that the application period had split the group.
    EXPECT_EQ(Todas("SELECT DATAPRESTACAOCONTAS, TIPOCREDOR, SALDOFINAL FROM ZMV_CCR_UTILADIANTAMENTO"),
              std::vector<std::string>{"2026-03-10|03|30"});
    // The source '123' is stored unchanged: padding to two digits only lengthens and never
    // shortens. The usual '1' would appear here as "01".
    EXPECT_EQ(Todas("SELECT TIPOCREDOR, FONTERECURSOS, CODIGOAPLICACAO, DATARECEBIMENTO FROM ZMV_CCR_RECEBCONVENIO"),
              std::vector<std::string>{"02|123|1100000|2026-03-10"});
    // COALESCE replaces only NULL, so "<vazio>" proves that the blank kind was stored as NULL and
    // not as a string of blanks or an empty text.
    EXPECT_EQ(Todas("SELECT NUMEROCONTRATO, ANOCONTRATO, COALESCE(TIPOCREDOR, '<vazio>'), NUMEROCREDOR FROM "
                    "ZMV_CCR_CONTRATOS ORDER BY NUMEROCONTRATO"),
              (std::vector<std::string>{"1|2023|<vazio>|12345678000199", "2|2023|10|12345678000199"}));

    // The schema check comes first, because the text search below relies on every Credor element
    // being closed.
    Valida(*arquivo);
    const std::string bytes = Le(*arquivo);
    // Items follow the order of the types, and within a type the order of staging. The element
    // depends on the kind alone: 01 gives CNPJ, 02 gives CPF, 03 and 10 the special
    // identification, and 04, 11 and the empty kind the generic one. The type 23 item shows this,
    // being written as CPF although its number has fourteen digits.
    EXPECT_EQ(Credores(bytes), (std::vector<std::string>{
                                   Credor("CNPJ", "01", "12345678000199"), Credor("CPF", "02", "00012345678"),
                                   Credor("CNPJ", "01", "12345678000199"),
                                   Credor("IdentificacaoEspecial", "03", "12345678000199"),
                                   Credor("IdentificacaoEspecial", "10", "12345678000199"),
                                   Credor("InscricaoGenerica", "04", "12345678000199"),
                                   Credor("CPF", "02", "12345678000199"),
                                   Credor("InscricaoGenerica", "11", "12345678000199"),
                                   Credor("InscricaoGenerica", "", "12345678000199"),
                                   Credor("IdentificacaoEspecial", "10", "12345678000199")}));
    EXPECT_NE(bytes.find("<PeriodoAplicacao>3</PeriodoAplicacao>"), std::string::npos);
    // The comparison covers the whole document, so any change to the diary lines, amounts or order
    // in this test also requires a matching reference file. That file's name is written without
    // the cedilla that the generated name carries.
    ComparaReferencia(bytes, "BALANCETE-ISOLADO_2026_03_Marco_CONTAS-CORRENTES_A_Parte5.XML");

    // The second run must replace the month's rows. If it added to them, the query would return
    // six rows instead of three; if it staged them in another order, the order by key would show
    // it.
    ASSERT_TRUE(Gera());
    EXPECT_EQ(Todas("SELECT ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, PERIODOAPLICACAO, DATAPAGAMENTO, TIPOCREDOR, "
                    "NUMEROCREDOR, CONTACONTABIL, SALDOFINAL, NATFINAL FROM ZMV_CCR_CONCADIANTAMENTO ORDER BY "
                    "PK_ZMV_CCR_CONCADIANTAMENTO"),
              adiantamentos);
}

// What each type logs for a finding of its own, and its status.
struct CasoAchado {
    // The name also becomes the test's suffix through the lambda at the end of the instantiation.
    // It must be unique in the suite and hold only letters, digits and underscores.
    const char* nome;
    // The index counts from zero: 0 is January, 2 is March and 12 is the thirteenth month, the one
    // that also switches on the detail check.
    int comboMes;
    // These statements go to Monta, which runs them after the basic installation. Changes to base
    // tables and diary lines can therefore be mixed freely.
    std::vector<std::string> dados;
    std::vector<std::string> linhas;   // lines the log must hold
    std::vector<std::string> inicios;  // beginnings some line of the log must have
    std::vector<std::string> ausentes; // beginnings no line may have
    // The text under which the type's status is looked up. It must equal the descriptor's label,
    // which need not match the name used in log lines: "(21)DevolucaoAdiantamentos" here, but
    // "ERRO TAG: (21)DEVOLUCAOADIANTAMENTO" in the log.
    const char* rotuloArquivo;
    int estado;
};

// Joins the fixture to the parameter, so every case runs on an installation and a log of its own
// and cannot see the findings of another.
class Achados : public ContasCorrentesCredor, public ::testing::WithParamInterface<CasoAchado> {};

// The body is the same for all cases: install, choose the month, generate, then hold the log and
// the status against the expectations. A new finding needs only a new entry in the list of cases.
TEST_P(Achados, TypeFindingsAreLoggedInTheTypesOwnWords) {
    const auto& c = GetParam();
    Monta(c.dados);
    // Set after Monta, which provides m, and before Gera, which works on the chosen month. Tests
    // that leave this alone run for March.
    m->ComboMesIndex = c.comboMes;
    // The detail check lists the keys that still hold a balance in an account whose total is zero.
    // It is on only for the thirteenth month, so the March cases cannot receive its lines.
    m->VERIFICA_DETALHAMENTO = c.comboMes >= 12;
    // A finding does not stop the document. Even the cases that end in the error status must
    // produce a file, unlike a value that cannot be converted, which ends the run without one.
    ASSERT_TRUE(Gera()) << (Memo().empty() ? "" : Memo().back());
    // An empty list makes its loop pass without checking anything, so a case that expects silence
    // has to say so through ausentes.
    for (const auto& l : c.linhas) EXPECT_TRUE(NoMemo(l)) << l;
    for (const auto& i : c.inicios) EXPECT_FALSE(ComecandoCom(i).empty()) << i;
    // The prefixes are chosen to exclude the neighbouring finding, for instance the not-found line
    // where only a mismatch is expected. Both can begin alike, so the prefix has to reach as far
    // as the point where they part.
    for (const auto& i : c.ausentes) EXPECT_TRUE(ComecandoCom(i).empty()) << i;
    EXPECT_EQ(Estado(c.rotuloArquivo), c.estado);
}

// Kept as a constant because two tests need the identical text: one checks that the line is
// logged, the other looks it up to see which line follows.
const std::string kSolucaoConcedidos =
    "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE SALDOS "
    "<CONVÊNIOS CONCEDIDOS>\" E EFETUE OS DEVIDOS ACERTOS";

// The line that follows `linha` in the log ("<fim>" at the end, "<ausente>" when the line is not there).
std::string Seguinte(const std::vector<std::string>& memo, const std::string& linha) {
    // Finds the first line that is equal as a whole, not one that merely begins this way. If the
    // log holds the line several times, the successor of the first is returned.
    auto it = std::find(memo.begin(), memo.end(), linha);
    if (it == memo.end()) return "<ausente>";
    // The iterator is advanced before it is compared, so a match on the last line gives "<fim>"
    // and nothing past the end is read.
    return ++it == memo.end() ? "<fim>" : *it;
}

// Entries are positional. For opening balances, a February line of 100 is the diary's figure: no
// stored row gives the not-found line, a stored 99 the mismatch line, a stored 100 silence. The
// month 13 detail cases credit 100 under one document and debit 100 under another, so the account
// totals zero while each key does not; the first is printed as -100.00, debit less credit. The
// texts keep each type's own spelling, so they must not be harmonised.
INSTANTIATE_TEST_SUITE_P(
    Casos, Achados,
    ::testing::Values(
        CasoAchado{"ConcessaoSemUnidade", 2,
                   {"DELETE FROM TABORGAO", Diario(1, Conta(19), "2026-03-10", "100", "0", kAdiantamento)},
                   {"(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"COD. MURAVE\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS "
                    "CLASSIFICAÇÕES INICIAIS!!!",
                    "ERRO TAG: (19)CONCESSAOADIANTAMENTO", "**Campo Unidade Orçamentária (UO) não pode ser vazio"},
                   {},
                   {},
                   "(19)ConcessaoAdiantamento",
                   monthly::kEstadoErros},
        CasoAchado{"UtilizadoSemUnidade", 2,
                   {"DELETE FROM TABORGAO", Diario(1, Conta(20), "2026-03-10", "100", "0", kAdiantamento)},
                   {"(20)ADIANTAMENTOUTILIZADO  - ERRO: CAMPO \"COD. MURAVE\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS "
                    "CLASSIFICAÇÕES INICIAIS!!!"},
                   {},
                   {},
                   "(20)UtilizadoAdiantamento",
                   monthly::kEstadoErros},
        CasoAchado{"ConcessaoSemCodigoDaEntidade", 2,
                   {"UPDATE TABEMPRESA SET CODMURAVE = NULL", Diario(1, Conta(19), "2026-03-10", "100", "0", kAdiantamento)},
                   {"(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"COD. MURAVE\" DA ENTIDADE 1 NÃO INFORMADO NAS CLASSIFICAÇÕES "
                    "INICIAIS!!!",
                    "**Campo Orgão (UG) não pode ser vazio"},
                   {},
                   {"(19)CONCESSÃOADIANTAMENTO - ERRO: CAMPO \"COD. MURAVE\" DA UNIDADE"},
                   "(19)ConcessaoAdiantamento",
                   monthly::kEstadoErros},
        CasoAchado{"UtilizadoSemExecutora", 2,
                   {"DELETE FROM TABUNIDADE", Diario(1, Conta(20), "2026-03-10", "100", "0", kAdiantamento)},
                   {"(20)ADIANTAMENTOUTILIZADO  - ERRO: CAMPO \"COD. MURAVE\" DA UNIDADE EXECUTORA NÃO INFORMADO NAS "
                    "CLASSIFICAÇÕES INICIAIS!!!"},
                   {},
                   {"(20)ADIANTAMENTOUTILIZADO  - ERRO: CAMPO \"COD. MURAVE\" DA UNIDADE ORÇAMENTÁRIA"},
                   "(20)UtilizadoAdiantamento",
                   monthly::kEstadoErros},
        CasoAchado{"DevolucaoSemExecutora", 2,
                   {"DELETE FROM TABUNIDADE", Diario(1, Conta(21), "2026-03-10", "100", "0", kAdiantamento)},
                   {"(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: CAMPO \"COD. MURAVE\" DA UNIDADE EXECUTORA NÃO INFORMADO NAS "
                    "CLASSIFICAÇÕES INICIAIS!!!",
                    "**Campo Unidade Executora (UE) não pode ser vazio"},
                   {},
                   {},
                   "(21)DevolucaoAdiantamentos",
                   monthly::kEstadoErros},
        CasoAchado{"ConcessaoSemPeriodo", 2,
                   {Diario(1, Conta(19), "2026-03-10", "100", "0", Com(kAdiantamento, {{"AD_PERIODO", "NULL"}}))},
                   {"**Campo Período do Adiantamento (AD_PERIODO) não pode ser vazio",
                    "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: 7 -- GRUPO: 2 -- CONTROLE: 1"},
                   {},
                   {"**Campo Data da Concessão"},
                   "(19)ConcessaoAdiantamento",
                   monthly::kEstadoErros},
        // a blank key field of any advance type starts the listing, which names it
        CasoAchado{"ConcessaoSemTipoDeCredor", 2,
                   {Diario(1, Conta(19), "2026-03-10", "100", "0", Com(kAdiantamento, {{"FORN_TIPO", "NULL"}}))},
                   {"ERRO TAG: (19)CONCESSAOADIANTAMENTO", "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio"},
                   {},
                   {"**Campo Número do Fornecedor"},
                   "(19)ConcessaoAdiantamento",
                   monthly::kEstadoErros},
        CasoAchado{"ConcessaoSemAnoDoEmpenho", 2,
                   {Diario(1, Conta(19), "2026-03-10", "100", "0", Com(kAdiantamento, {{"ANO_DOC", "NULL"}}))},
                   {"ERRO TAG: (19)CONCESSAOADIANTAMENTO", "**Campo Ano do Empenho (ANO_DOC) não pode ser vazio"},
                   {},
                   {"**Campo Número do Empenho"},
                   "(19)ConcessaoAdiantamento",
                   monthly::kEstadoErros},
        CasoAchado{"UtilizadoSemCredor", 2,
                   {Diario(1, Conta(20), "2026-03-10", "100", "0", Com(kAdiantamento, {{"FORN_IDENT", "NULL"}}))},
                   {"ERRO TAG: (20)ADIANTAMENTOUTILIZADO", "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio"},
                   {},
                   {"**Campo Tipo do Fornecedor"},
                   "(20)UtilizadoAdiantamento",
                   monthly::kEstadoErros},
        CasoAchado{"UtilizadoSemData", 2,
                   {Diario(1, Conta(20), "2026-03-10", "100", "0", Com(kAdiantamento, {{"DATA_XML", "NULL"}}))},
                   {"ERRO TAG: (20)ADIANTAMENTOUTILIZADO", "**Campo Data da Prestação (DATA_XML) não pode ser vazio"},
                   {},
                   {"**Campo Período do Adiantamento"},
                   "(20)UtilizadoAdiantamento",
                   monthly::kEstadoErros},
        CasoAchado{"DevolucaoSemEmpenho", 2,
                   {Diario(1, Conta(21), "2026-03-10", "100", "0", Com(kAdiantamento, {{"NDOC", "NULL"}}))},
                   {"ERRO TAG: (21)DEVOLUCAOADIANTAMENTO", "**Campo Número do Empenho (NDOC) não pode ser vazio"},
                   {},
                   {"**Campo Ano do Empenho"},
                   "(21)DevolucaoAdiantamentos",
                   monthly::kEstadoErros},
        CasoAchado{"ConcessaoInvertida", 2,
                   {Diario(1, Conta(19), "2026-03-10", "0", "40", kAdiantamento)},
                   {"CONCESSAOADIANTAMENTO(19): EMPENHO >= NUMERO: 15/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DE PAGAMENTO: "
                    "2026-03-10, PERÍODO DE APLICAÇÃO: 3, TIPO DE CREDOR: 01, NUMERO CREDOR: 12345678000199, CONTA CONTABIL: "
                    "811900000, ENTIDADE QVOR: 1 COM SALDO FINAL DE 40.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
                    std::string(101, '*')},
                   {},
                   {"SOLUÇÃO"},
                   "(19)ConcessaoAdiantamento",
                   monthly::kEstadoErros},
        CasoAchado{"UtilizadoInvertido", 2,
                   {Diario(1, Conta(20), "2026-03-10", "0", "40", kAdiantamento)},
                   {"ADIANTAMENTOUTILIZADO(20): EMPENHO >= NUMERO: 15/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DA PRESTAÇÃO: "
                    "2026-03-10, TIPO DE CREDOR: 01, NUMERO CREDOR: 12345678000199, CONTA CONTABIL: 812000000, ENTIDADE QVOR: "
                    "1 COM SALDO FINAL DE 40.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!"},
                   {},
                   {"SOLUÇÃO"},
                   "(20)UtilizadoAdiantamento",
                   monthly::kEstadoErros},
        CasoAchado{"UtilizadoNaoEncontrado", 2,
                   {Diario(1, Conta(20), "2026-02-10", "100", "0", kAdiantamento),
                    Diario(2, Conta(20), "2026-03-10", "1", "0", kAdiantamento)},
                   {"ADIANTAMENTOUTILIZADO(20): EMPENHO >= NUMERO: 15/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DA PRESTAÇÃO: "
                    "2026-03-10, TIPO DE CREDOR: 01, NUMERO CREDOR: 12345678000199, CONTA CONTABIL: 812000000, ENTIDADE QVOR: "
                    "1 COM SALDO DE 100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
                   {},
                   {},
                   "(20)UtilizadoAdiantamento",
                   monthly::kEstadoErros},
        CasoAchado{"DevolucaoInvertida", 2,
                   {Diario(1, Conta(21), "2026-03-10", "0", "40", kAdiantamento)},
                   {"DEVOLUCAOADIANTAMENTOS(21): AGRUPAMENTO (NÚMERO DO EMPENHO : 15/2026, ORGÃO: 101, UO: 20, UE: 30, "
                    "DATA DA DEVOLUÇÃO: 2026-03-10, TIPO DE CREDOR: 01, NUMERO CREDOR: 12345678000199, CONTA CONTABIL: "
                    "812100000, ENTIDADE QVOR: 1 COM SALDO FINAL DE 40.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
                    std::string(101, '*')},
                   {},
                   {"SOLUÇÃO"},
                   "(21)DevolucaoAdiantamentos",
                   monthly::kEstadoErros},
        // type 21 names the row of a missing opening balance otherwise than the row of an inverted one
        CasoAchado{"DevolucaoNaoEncontrada", 2,
                   {Diario(1, Conta(21), "2026-02-10", "100", "0", kAdiantamento),
                    Diario(2, Conta(21), "2026-03-10", "1", "0", kAdiantamento)},
                   {"DEVOLUCAOADIANTAMENTOS(21): EMPENHO >= NUMERO: 15/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DA "
                    "DEVOLUÇÃO: 2026-03-10, TIPO DE CREDOR: 01, NUMERO CREDOR: 12345678000199, CONTA CONTABIL: 812100000, "
                    "ENTIDADE QVOR: 1 COM SALDO DE 100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
                   {},
                   {},
                   "(21)DevolucaoAdiantamentos",
                   monthly::kEstadoErros},
        CasoAchado{"ConcessaoDetalheDoTreze", 12,
                   {Diario(1, Conta(19), "2026-03-10", "100", "0", kAdiantamento),
                    Diario(2, Conta(19), "2026-04-10", "0", "100", Com(kAdiantamento, {{"NDOC", "'16'"}})), kFechamento},
                   {"ERRO TAG: (19)CONCESSAOADIANTAMENTO ",
                    "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 811900000; EMPENHO: 15; ANO: 2026; ORGÃO.: 101; UO: 20; UE: 30; PERIODO: 3; "
                    "TIPO FORNEC: 1; FORNEC.: 12345678000199; DATA: 10/03/2026 == SALDO: -100.00"},
                   {"SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO MURAVE"},
                   {},
                   "(19)ConcessaoAdiantamento",
                   monthly::kEstadoErros},
        CasoAchado{"UtilizadoDetalheDoTreze", 12,
                   {Diario(1, Conta(20), "2026-03-10", "100", "0", kAdiantamento),
                    Diario(2, Conta(20), "2026-04-10", "0", "100", Com(kAdiantamento, {{"NDOC", "'16'"}})), kFechamento},
                   {"ERRO TAG: (20)ADIANTAMENTOUTILIZADO ",
                    "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 812000000; EMPENHO: 15; ANO: 2026; ORGÃO.: 101; UO: 20; UE: 30; DATA: "
                    "10/03/2026 == SALDO: -100.00"},
                   {"SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO MURAVE"},
                   {},
                   "(20)UtilizadoAdiantamento",
                   monthly::kEstadoErros},
        CasoAchado{"ConcessaoConvenioDetalheDoTreze", 12,
                   {Diario(1, Conta(22), "2026-03-10", "100", "0", kConvenio),
                    Diario(2, Conta(22), "2026-04-10", "0", "100", Com(kConvenio, {{"NUMCONV", "'8'"}})), kFechamento},
                   {"ERRO TAG: (22)CONCESSAOCONVENIO ",
                    "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 812200000; CONVÊNIO: 7; ANO: 2025; TIPO FORNEC.: 1; FORNEC.: "
                    "12345678000199; DATA: 10/03/2026; FONTE GRUPO.: 1; CÓDIGO DE APLICAÇÃO.: 1100000 == SALDO: -100.00"},
                   {"SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO MURAVE"},
                   {},
                   "(22)ConcessaoConvenios",
                   monthly::kEstadoErros},
        CasoAchado{"DevolucaoDetalheDoTreze", 12,
                   {Diario(1, Conta(21), "2026-03-10", "100", "0", kAdiantamento),
                    Diario(2, Conta(21), "2026-04-10", "0", "100", Com(kAdiantamento, {{"NDOC", "'16'"}})), kFechamento},
                   {"ERRO TAG: (21)DEVOLUCAOADIANTAMENTO ",
                    "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 812100000; EMPENHO: 15; ANO: 2026; ORGÃO.: 101; UO: 20; UE: 30; "
                    "TIPO FORNEC: 1; FORNEC.: 12345678000199; DATA: 10/03/2026 == SALDO: -100.00"},
                   {"SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO MURAVE"},
                   {},
                   "(21)DevolucaoAdiantamentos",
                   monthly::kEstadoErros},
        CasoAchado{"ConcessaoConvenioGrupoRecusado", 2,
                   {Diario(1, Conta(22), "2026-03-10", "100", "0", Com(kConvenio, {{"VINGRUPO", "'999'"}}))},
                   {},
                   {"(22)CONCESSÃOCONVENIOS- ERRO: GRUPO DO VINCULO ", "(22)CONCESSÃOCONVENIOS - ERRO: VINCULO "},
                   {},
                   "(22)ConcessaoConvenios",
                   monthly::kEstadoErros},
        // no link group and no link code: a blank key part named by the listing, and no code check
        CasoAchado{"ConcessaoConvenioSemCodigoDeAplicacao", 2,
                   {Diario(1, Conta(22), "2026-03-10", "100", "0",
                           Com(kConvenio, {{"VINGRUPO", "NULL"}, {"VINCODIGO_DET", "NULL"}}))},
                   {"ERRO TAG: (22)CONCESSAOCONVENIO", "**Campo Grupo do Vinculo (VINGRUPO) não pode ser vazio",
                    "**Campo Código do Vinculo (VINCODIGO) não pode ser vazio"},
                   {},
                   {"(22)CONCESSÃOCONVENIOS", "**Campo Fonte"},
                   "(22)ConcessaoConvenios",
                   monthly::kEstadoErros},
        // two groups under "001" that differ only in their link code, and February stored them as two rows of one
        // key: the first stored row of the key is the one both are held against
        CasoAchado{"ConcessaoGemeasDianteDaPrimeiraGuardada", 2,
                   {Diario(1, Conta(22), "2026-02-10", "30", "0", Com(kConvenio, {{"VINGRUPO", "'001'"}})),
                    Diario(2, Conta(22), "2026-02-10", "20", "0", Com(kConvenio, {{"VINGRUPO", "'001'"}, {"VINCODIGO_DET", "'001'"}})),
                    Diario(3, Conta(22), "2026-03-10", "1", "0", Com(kConvenio, {{"VINGRUPO", "'001'"}})),
                    Diario(4, Conta(22), "2026-03-10", "1", "0", Com(kConvenio, {{"VINGRUPO", "'001'"}, {"VINCODIGO_DET", "'001'"}})),
                    Armazenado("ZMV_CCR_CONCESSAOCONVENIO", Conta(22), "30", kConcessaoArmazenado),
                    Armazenado("ZMV_CCR_CONCESSAOCONVENIO", Conta(22), "20", kConcessaoArmazenado)},
                   {"CONCESSÃOCONVENIOS(22): SALDO DO XML ANTERIOR (30.00) DIFERENTE DO SALDO DO DIÁRIO (20.00) PARA O "
                    "CONVÊNIO >= NUMERO: 7/2025, TIPO DE CREDOR: 01, NÚMERO DO CREDOR: 12345678000199, FONTE DE RECURSO: 01, "
                    "CÓDIGO DE APLICAÇÃO: 1100000, DATA CONCESSÃO: 2026-03-10, CONTA CONTABIL: 812200000, ENTIDADE QVOR: 1!"},
                   {},
                   {"CONCESSÃOCONVENIOS(22): SALDO DO XML ANTERIOR (20.00)"},
                   "(22)ConcessaoConvenios",
                   monthly::kEstadoErros},
        CasoAchado{"ConcessaoConvenioInvertido", 2,
                   {Diario(1, Conta(22), "2026-03-10", "0", "40", kConvenio)},
                   {"CONCESSÃOCONVENIOS(22): CONVÊNIO >= NUMERO: 7/2025, TIPO DE CREDOR: 01, NÚMERO DO CREDOR: "
                    "12345678000199, DATA CONCESSÃO: 2026-03-10, CONTA CONTABIL: 812200000, ENTIDADE QVOR: 1 COM SALDO "
                    "FINAL DE 40.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
                    kSolucaoConcedidos},
                   {},
                   {},
                   "(22)ConcessaoConvenios",
                   monthly::kEstadoErros},
        CasoAchado{"RecebimentoConvenioInvertido", 2,
                   {Diario(1, Conta(23), "2026-03-10", "0", "40", kConvenio)},
                   {"RECEBIMENTOCONVENIOS(23): CONVÊNIO >= NUMERO: 7/2025, TIPO DE CREDOR: 01, NÚMERO DO CREDOR: "
                    "12345678000199, FONTE DE RECURSO: 01, CÓDIGO DE APLICAÇÃO: 1100000, DATA RECEBIMENTO: 2026-03-10, "
                    "CONTA CONTABIL: 812300000, ENTIDADE QVOR: 1 COM SALDO FINAL DE 40.00 INVERTIDO EM RELAÇÃO A SUA "
                    "NATUREZA!",
                    "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE "
                    "SALDOS <CONVÊNIOS RECEBIDOS>\" E EFETUE OS DEVIDOS ACERTOS"},
                   {},
                   {},
                   "(23)RecebimentoConvenios",
                   monthly::kEstadoErros},
        CasoAchado{"QuitacaoConvenioInvertido", 2,
                   {Diario(1, Conta(24), "2026-03-10", "0", "40", kConvenio)},
                   {"QUITACAOCONVENIO(24): CONVÊNIO >= NUMERO: 7/2025, TIPO DE CREDOR: 01, NÚMERO DO CREDOR: "
                    "12345678000199, FONTE DE RECURSO: 01, CÓDIGO DE APLICAÇÃO: 1100000, DATA QUITAÇÃO: 2026-03-10, "
                    "CONTA CONTABIL: 812400000, ENTIDADE QVOR: 1 COM SALDO FINAL DE 40.00 INVERTIDO EM RELAÇÃO A SUA "
                    "NATUREZA!",
                    std::string(101, '*')},
                   {},
                   {"SOLUÇÃO"},
                   "(24)QuitacaoConvenios",
                   monthly::kEstadoErros},
        CasoAchado{"QuitacaoNaoEncontrada", 2,
                   {Diario(1, Conta(24), "2026-02-10", "100", "0", kConvenio),
                    Diario(2, Conta(24), "2026-03-10", "1", "0", kConvenio)},
                   {"QUITACAOCONVENIO(24): CONVÊNIO >= NUMERO: 7/2025, TIPO DE CREDOR: 01, NÚMERO DO CREDOR: "
                    "12345678000199, FONTE DE RECURCO: 01, CÓDIGO DE APLICAÇÃO: 1100000, DATA QUITAÇÃO: 2026-03-10, "
                    "CONTA CONTABIL: 812400000, ENTIDADE QVOR: 1 COM SALDO DE 100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
                   {},
                   {},
                   "(24)QuitacaoConvenios",
                   monthly::kEstadoErros},
        CasoAchado{"QuitacaoDiferenteDoArmazenado", 2,
                   {Diario(1, Conta(24), "2026-02-10", "100", "0", kConvenio),
                    Diario(2, Conta(24), "2026-03-10", "1", "0", kConvenio),
                    Armazenado("ZMV_CCR_QUITACAOCONVENIO", Conta(24), "99", kQuitacaoArmazenado)},
                   {"QUITACAOCONVENIO(24): SALDO DO XML ANTERIOR (99.00) DIFERENTE DO SALDO DO DIÁRIO (100.00) PARA O "
                    "CONVÊNIO >= NUMERO: 7/2025, TIPO DE CREDOR: 01, NÚMERO DO CREDOR: 12345678000199, FONTE DE RECURSO: "
                    "01, CÓDIGO DE APLICAÇÃO: 1100000, DATA QUITAÇÃO: 2026-03-10, CONTA CONTABIL: 812400000, ENTIDADE "
                    "QVOR: 1!"},
                   {},
                   {"QUITACAOCONVENIO(24): CONVÊNIO"},
                   "(24)QuitacaoConvenios",
                   monthly::kEstadoErros},
        CasoAchado{"QuitacaoGrupoRecusado", 2,
                   {Diario(1, Conta(24), "2026-03-10", "100", "0", Com(kConvenio, {{"VINGRUPO", "'999'"}}))},
                   {},
                   {"(24)QUITAÇÃOCONVÊNIOS - ERRO: GRUPO DO VINCULO ", "(24)QUITAÇÃOCONVÊNIOS - ERRO: VINCULO "},
                   {},
                   "(24)QuitacaoConvenios",
                   monthly::kEstadoErros},
        // an emitted settlement marks its application code for the amendment alert
        CasoAchado{"QuitacaoCodigoDeEmenda", 2,
                   {Diario(1, Conta(24), "2026-03-10", "100", "0",
                           Com(kConvenio, {{"VINGRUPO", "'800'"}, {"VINCODIGO_DET", "'0001'"}}))},
                   {"Alerta: Não foi encontrado cadastro de Emenda Parlamentar para os códigos de aplicação abaixo: ",
                    "8000001"},
                   {},
                   {},
                   "(24)QuitacaoConvenios",
                   monthly::kEstadoGerado},
        // a stored February with the same balance: no line; a stored row of another settlement date is no match
        CasoAchado{"QuitacaoIgualAoArmazenado", 2,
                   {Diario(1, Conta(24), "2026-02-10", "100", "0", kConvenio),
                    Diario(2, Conta(24), "2026-03-10", "1", "0", kConvenio),
                    ::Armazenado("ZMV_CCR_QUITACAOCONVENIO", Conta(24), "100", kQuitacaoArmazenado)},
                   {},
                   {},
                   {"QUITACAOCONVENIO(24)"},
                   "(24)QuitacaoConvenios",
                   monthly::kEstadoGerado},
        CasoAchado{"QuitacaoDeOutraDataNaoEncontrada", 2,
                   {Diario(1, Conta(24), "2026-02-10", "100", "0", kConvenio),
                    Diario(2, Conta(24), "2026-03-10", "1", "0", kConvenio),
                    ::Armazenado("ZMV_CCR_QUITACAOCONVENIO", Conta(24), "100",
                               Com(kQuitacaoArmazenado, {{"DATAQUITACAO", "'2026-03-11'"}}))},
                   {},
                   {"QUITACAOCONVENIO(24): CONVÊNIO >= NUMERO: 7/2025, TIPO DE CREDOR: 01, NÚMERO DO CREDOR: "
                    "12345678000199, FONTE DE RECURCO: 01"},
                   {},
                   "(24)QuitacaoConvenios",
                   monthly::kEstadoErros},
        CasoAchado{"ContratoInvertido", 2,
                   {Diario(1, Conta(25), "2026-03-10", "0", "40", kContrato)},
                   {"CONTRATO(25): CONTRATO >= NUMERO: 1/2023, TIPO CREDOR: 01, NUMERO CREDOR: 12345678000199, CONTA "
                    "CONTABIL: 812500000, ENTIDADE QVOR: 1 COM SALDO FINAL DE 40.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
                    "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE "
                    "SALDOS <CONTRATOS>\" E EFETUE OS DEVIDOS ACERTOS",
                    std::string(101, '*')},
                   {},
                   {},
                   "(25)Contratos",
                   monthly::kEstadoErros},
        // month 13: the closing entries invert the balance; the solution names the final entries
        CasoAchado{"ContratoInvertidoNoTreze", 12,
                   {Diario(1, Conta(25), "2026-12-31", "0", "40", kContrato, 1, 32), kFechamento},
                   {"CONTRATO(25): CONTRATO >= NUMERO: 1/2023, TIPO CREDOR: 01, NUMERO CREDOR: 12345678000199, CONTA "
                    "CONTABIL: 812500000, ENTIDADE QVOR: 1 COM SALDO FINAL DE 40.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
                    "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO FINAL > VERIFICAÇÃO E AJUSTE DE "
                    "SALDOS <CONTRATOS>\" E EFETUE OS DEVIDOS ACERTOS"},
                   {},
                   {},
                   "(25)Contratos",
                   monthly::kEstadoErros},
        CasoAchado{"ContratoDiferenteDoArmazenado", 2,
                   {Diario(1, Conta(25), "2026-02-10", "100", "0", kContrato),
                    Diario(2, Conta(25), "2026-03-10", "1", "0", kContrato),
                    Armazenado("ZMV_CCR_CONTRATOS", Conta(25), "99", kContratoArmazenado)},
                   {"CONTRATOS(25): SALDO DO XML ANTERIOR (99.00) DIFERENTE DO SALDO DO DIÁRIO (100.00) PARA O CONTRATO "
                    ">= NUMERO: 1/2023, TIPO CREDOR: 01, NUMERO CREDOR: 12345678000199, CONTA CONTABIL: 812500000, "
                    "ENTIDADE QVOR: 1!"},
                   {},
                   {"CONTRATO(25)", "SOLUÇÃO"},
                   "(25)Contratos",
                   monthly::kEstadoErros},
        // a stored February of another contract year is no match
        CasoAchado{"ContratoNaoEncontrado", 2,
                   {Diario(1, Conta(25), "2026-02-10", "100", "0", kContrato),
                    Diario(2, Conta(25), "2026-03-10", "1", "0", kContrato),
                    Armazenado("ZMV_CCR_CONTRATOS", Conta(25), "100", Com(kContratoArmazenado, {{"ANOCONTRATO", "'2024'"}}))},
                   {"CONTRATO(25): CONTRATO >= NUMERO: 1/2023, TIPO CREDOR: 01, NUMERO CREDOR: 12345678000199, CONTA "
                    "CONTABIL: 812500000, ENTIDADE QVOR: 1 COM SALDO DE 100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
                   {},
                   {"CONTRATOS(25)"},
                   "(25)Contratos",
                   monthly::kEstadoErros},
        // the opening balance against the stored February: the stored row's key decides
        CasoAchado{"ConcessaoDiferenteDoArmazenado", 2,
                   {Diario(1, Conta(19), "2026-02-10", "100", "0", kAdiantamento),
                    Diario(2, Conta(19), "2026-03-10", "1", "0", kAdiantamento),
                    Armazenado("ZMV_CCR_CONCADIANTAMENTO", Conta(19), "99", kAdiantamentoArmazenado)},
                   {"CONCESSAOADIANTAMENTO(19): SALDO DO XML ANTERIOR (99.00) DIFERENTE DO SALDO DO DIÁRIO (100.00) PARA "
                    "O EMPENHO >= NUMERO: 15/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DE PAGAMENTO: 2026-03-10, PERÍODO DE "
                    "APLICAÇÃO: 3, TIPO DE CREDOR: 01, NUMERO CREDOR: 12345678000199, CONTA CONTABIL: 811900000, "
                    "ENTIDADE QVOR: 1!"},
                   {},
                   {},
                   "(19)ConcessaoAdiantamento",
                   monthly::kEstadoErros},
        CasoAchado{"UtilizadoDiferenteDoArmazenado", 2,
                   {Diario(1, Conta(20), "2026-02-10", "100", "0", kAdiantamento),
                    Diario(2, Conta(20), "2026-03-10", "1", "0", kAdiantamento),
                    Armazenado("ZMV_CCR_UTILADIANTAMENTO", Conta(20), "99", Com(kAdiantamentoSemPeriodo, {{"DATAPRESTACAOCONTAS", "'2026-03-10'"}}))},
                   {"ADIANTAMENTOUTILIZADO(20): SALDO DO XML ANTERIOR (99.00) DIFERENTE DO SALDO DO DIÁRIO (100.00) PARA O "
                    "EMPENHO >= NUMERO: 15/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DA PRESTAÇÃO: 2026-03-10, TIPO DE CREDOR: "
                    "01, NUMERO CREDOR: 12345678000199, CONTA CONTABIL: 812000000, ENTIDADE QVOR: 1!"},
                   {},
                   {"ADIANTAMENTOUTILIZADO(20): EMPENHO"},
                   "(20)UtilizadoAdiantamento",
                   monthly::kEstadoErros},
        CasoAchado{"DevolucaoDiferenteDoArmazenado", 2,
                   {Diario(1, Conta(21), "2026-02-10", "100", "0", kAdiantamento),
                    Diario(2, Conta(21), "2026-03-10", "1", "0", kAdiantamento),
                    Armazenado("ZMV_CCR_DEVOLADIANTAMENTO", Conta(21), "99", Com(kAdiantamentoSemPeriodo, {{"DATADEVOLUCAO", "'2026-03-10'"}}))},
                   {"DEVOLUCAOADIANTAMENTOS(21): SALDO DO XML ANTERIOR (99.00) DIFERENTE DO SALDO DO DIÁRIO (100.00) PARA O "
                    "EMPENHO >= NUMERO: 15/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DA DEVOLUÇÃO: 2026-03-10, TIPO DE CREDOR: "
                    "01, NUMERO CREDOR: 12345678000199, CONTA CONTABIL: 812100000, ENTIDADE QVOR: 1!"},
                   {},
                   {"DEVOLUCAOADIANTAMENTOS(21): EMPENHO"},
                   "(21)DevolucaoAdiantamentos",
                   monthly::kEstadoErros},
        CasoAchado{"ConcessaoConvenioNaoEncontrado", 2,
                   {Diario(1, Conta(22), "2026-02-10", "100", "0", kConvenio),
                    Diario(2, Conta(22), "2026-03-10", "1", "0", kConvenio)},
                   {"CONCESSÃOCONVENIOS(22): CONVÊNIO >= NUMERO: 7/2025, TIPO DE CREDOR: 01, NÚMERO DO CREDOR: "
                    "12345678000199, FONTE DE RECURSO: 01, CÓDIGO DE APLICAÇÃO: 1100000, DATA CONCESSÃO: 2026-03-10, "
                    "CONTA CONTABIL: 812200000, ENTIDADE QVOR: 1 COM SALDO DE 100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
                   {},
                   {},
                   "(22)ConcessaoConvenios",
                   monthly::kEstadoErros},
        CasoAchado{"ConcessaoIgualAoArmazenado", 2,
                   {Diario(1, Conta(19), "2026-02-10", "100", "0", kAdiantamento),
                    Diario(2, Conta(19), "2026-03-10", "1", "0", kAdiantamento),
                    Armazenado("ZMV_CCR_CONCADIANTAMENTO", Conta(19), "100", kAdiantamentoArmazenado)},
                   {},
                   {},
                   {"CONCESSAOADIANTAMENTO(19)"},
                   "(19)ConcessaoAdiantamento",
                   monthly::kEstadoGerado},
        CasoAchado{"RecebimentoConvenioGrupoRecusado", 2,
                   {Diario(1, Conta(23), "2026-03-10", "100", "0", Com(kConvenio, {{"VINGRUPO", "'999'"}}))},
                   {},
                   {"(23)RECEBIMENTOCONVÊNIOS - ERRO: GRUPO DO VINCULO ", "(23)RECEBIMENTOCONVÊNIOS - ERRO: VINCULO "},
                   {},
                   "(23)RecebimentoConvenios",
                   monthly::kEstadoErros},
        // type 23 says "FONTE DE RECURSO" here and "FONTE DE RECURSOS" in the mismatch line
        CasoAchado{"RecebimentoNaoEncontrado", 2,
                   {Diario(1, Conta(23), "2026-02-10", "100", "0", kConvenio),
                    Diario(2, Conta(23), "2026-03-10", "1", "0", kConvenio)},
                   {"RECEBIMENTOCONVENIOS(23): CONVÊNIO >= NUMERO: 7/2025, TIPO DE CREDOR: 01, NÚMERO DO CREDOR: "
                    "12345678000199, FONTE DE RECURSO: 01, CÓDIGO DE APLICAÇÃO: 1100000, DATA RECEBIMENTO: 2026-03-10, "
                    "CONTA CONTABIL: 812300000, ENTIDADE QVOR: 1 COM SALDO DE 100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
                   {},
                   {},
                   "(23)RecebimentoConvenios",
                   monthly::kEstadoErros},
        CasoAchado{"RecebimentoDiferenteDoArmazenado", 2,
                   {Diario(1, Conta(23), "2026-02-10", "100", "0", kConvenio),
                    Diario(2, Conta(23), "2026-03-10", "1", "0", kConvenio),
                    Armazenado("ZMV_CCR_RECEBCONVENIO", Conta(23), "99", kRecebimentoArmazenado)},
                   {"RECEBIMENTOCONVENIOS(23): SALDO DO XML ANTERIOR (99.00) DIFERENTE DO SALDO DO DIÁRIO (100.00) PARA O "
                    "CONVÊNIO >= NUMERO: 7/2025, TIPO DE CREDOR: 01, NÚMERO DO CREDOR: 12345678000199, FONTE DE RECURSOS: "
                    "01, CÓDIGO DE APLICAÇÃO: 1100000, DATA RECEBIMENTO: 2026-03-10, CONTA CONTABIL: 812300000, ENTIDADE "
                    "QVOR: 1!"},
                   {},
                   {},
                   "(23)RecebimentoConvenios",
                   monthly::kEstadoErros},
        // month 13: a zero-balance account whose agreements are not; type 23 misspells its solution
        CasoAchado{"RecebimentoDetalheDoTreze", 12,
                   {Diario(1, Conta(23), "2026-03-10", "100", "0", kConvenio),
                    Diario(2, Conta(23), "2026-04-10", "0", "100", Com(kConvenio, {{"NUMCONV", "'8'"}})), kFechamento},
                   {"ERRO TAG: (23)RECEBIMENTOCONVENIO ",
                    "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 812300000; CONVÊNIO: 7; ANO: 2025; TIPO FORNEC.: 1; FORNEC.: "
                    "12345678000199; FONTE RECURSOS.: 1; CÓDIGO DE APLICAÇÃO.: 1100000; DATA: 10/03/2026 == SALDO: -100.00"},
                   {"SOLUÇÃO: NTRE NO MÓDULO DIÁRIO MURAVE"},
                   {},
                   "(23)RecebimentoConvenios",
                   monthly::kEstadoErros},
        CasoAchado{"QuitacaoDetalheDoTreze", 12,
                   {Diario(1, Conta(24), "2026-03-10", "100", "0", kConvenio),
                    Diario(2, Conta(24), "2026-04-10", "0", "100", Com(kConvenio, {{"NUMCONV", "'8'"}})), kFechamento},
                   {"ERRO TAG: (24)QUITACAOCONVENIO ",
                    "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 812400000; CONVÊNIO: 7; ANO: 2025; TIPO FORNEC.: 1; FORNEC.: "
                    "12345678000199; FONTE GRUPO.: 1; CÓDIGO DE APLICAÇÃO: 1100000; DATA: 10/03/2026 == SALDO: -100.00"},
                   {"SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO MURAVE"},
                   {},
                   "(24)QuitacaoConvenios",
                   monthly::kEstadoErros},
        CasoAchado{"ContratoDetalheDoTreze", 12,
                   {Diario(1, Conta(25), "2026-03-10", "100", "0", kContrato),
                    Diario(2, Conta(25), "2026-04-10", "0", "100", Com(kContrato, {{"NUMCONTRATO", "'2'"}})), kFechamento},
                   {"ERRO TAG: (25)CONTRATOS ",
                    "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 812500000; CONTRATO: 1; ANO: 2023; TIPO FORNEC.: 1; FORNEC.: "
                    "12345678000199 == SALDO: -100.00"},
                   {"SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO MURAVE"},
                   {},
                   "(25)Contratos",
                   monthly::kEstadoErros}),
    [](const auto& info) { return std::string(info.param.nome); });

// A diary line whose key fields are all missing: the type's listing heading, then its blank fields in the
// type's order.
struct CasoCamposVazios {
    // Serves as the test's suffix as well, under the same rule of letters, digits and underscores.
    const char* nome;
    // Selects both the account of the diary line and the descriptor whose label gives the status.
    int tipo;
    // The complete set of family columns for the line. The test adds no defaults, so a case that
    // wants the usual values must start from the family constant through Com.
    Campos campos;
    // The heading that precedes the listing. It carries the tag in capitals and differs from the
    // label used for the status.
    const char* cabecalho;
    // The complete list, in order. It is compared as a whole, so an additional field line fails
    // the case just as a missing one does.
    std::vector<std::string> linhas;
};

// Separate from Achados because these cases check the exact sequence of lines, where the other
// suite asks only whether single lines are there or not.
class CamposVazios : public ContasCorrentesCredor, public ::testing::WithParamInterface<CasoCamposVazios> {};

// One diary line with an amount of 100 is enough: the listing is started by the line's key fields,
// and the amount keeps the line from being one without movement.
TEST_P(CamposVazios, BlankFieldsAreListedInTheTypesOrder) {
    const auto& c = GetParam();
    Monta({Diario(1, Conta(c.tipo), "2026-03-10", "100", "0", c.campos)});
    ASSERT_TRUE(Gera()) << (Memo().empty() ? "" : Memo().back());
    EXPECT_TRUE(NoMemo(c.cabecalho));
    // ComecandoCom returns the matching lines in log order, so this equality checks the order, the
    // wording and the absence of further fields in one step.
    EXPECT_EQ(ComecandoCom("**Campo "), c.linhas);
    // The diary line is described once, however many of its fields are blank. Eight blank fields
    // still give a single "TIPO DE LANÇAMENTO" line.
    EXPECT_EQ(ComecandoCom("TIPO DE LANÇAMENTO: "),
              std::vector<std::string>{"TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: 7 -- GRUPO: 2 -- CONTROLE: 1"});
    EXPECT_EQ(Estado(cco::DescritorDoTipo(c.tipo)->rotuloArquivo), monthly::kEstadoErros);
}

// In the second case the NULL date selects the line, and the agreement number, a single blank, is
// then named too. In the third, the link code is missing while the link group is present; the
// missing creditor selects the line, and the link code is named along with it. The expected order
// is that of the type, whatever the order in which the case sets its columns.
INSTANTIATE_TEST_SUITE_P(
    Casos, CamposVazios,
    ::testing::Values(
        CasoCamposVazios{"Quitacao", 24,
                         {{"NUMCONV", "NULL"}, {"ANO_CONV", "NULL"}, {"FORN_TIPO", "NULL"}, {"FORN_IDENT", "NULL"},
                          {"FONGRUPO", "NULL"}, {"VINGRUPO", "NULL"}, {"VINCODIGO_DET", "NULL"}, {"DATA_XML", "NULL"}},
                         "ERRO TAG: (24)QUITACAOCONVENIO",
                         {"**Campo Data da Quitação (DATA_XML) não pode ser vazio",
                          "**Campo Número do Convênio (NUMCONV) não pode ser vazio",
                          "**Campo Ano do Convênio (ANO_CONV) não pode ser vazio",
                          "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio",
                          "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio",
                          "**Campo Fonte Grupo (FONGRUPO) não pode ser vazio",
                          "**Campo Grupo do Vínculo (VINGRUPO) não pode ser vazio",
                          "**Campo Código do Vínculo (VINCODIGO) não pode ser vazio"}},
        // one missing field selects the line; the others are named only when blank
        CasoCamposVazios{"QuitacaoSemData", 24, Com(kConvenio, {{"DATA_XML", "NULL"}, {"NUMCONV", "' '"}}),
                         "ERRO TAG: (24)QUITACAOCONVENIO",
                         {"**Campo Data da Quitação (DATA_XML) não pode ser vazio",
                          "**Campo Número do Convênio (NUMCONV) não pode ser vazio"}},
        // each line names its own field
        CasoCamposVazios{"QuitacaoSemDesdobroNemCredor", 24,
                         Com(kConvenio, {{"VINCODIGO_DET", "NULL"}, {"FORN_IDENT", "NULL"}}),
                         "ERRO TAG: (24)QUITACAOCONVENIO",
                         {"**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio",
                          "**Campo Código do Vínculo (VINCODIGO) não pode ser vazio"}},
        CasoCamposVazios{"Contrato", 25,
                         {{"NUMCONTRATO", "NULL"}, {"ANO_CONTRATO", "NULL"}, {"FORN_TIPO", "NULL"}, {"FORN_IDENT", "NULL"}},
                         "ERRO TAG: (25)CONTRATOS",
                         {"**Campo Número do Contrato (NUMCONTRATO) não pode ser vazio",
                          "**Campo Ano do Contrato (ANO_CONTRATO) não pode ser vazio",
                          "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio",
                          "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// A key part that differs only in trailing blanks is the same agreement, as the database compares it: the
// sums before the period and the stored February are found for it.
TEST_F(ContasCorrentesCredor, KeyPartsWithTrailingBlanksAreTheSameAgreement) {
    // The two fields say on which side the number lacks its trailing blank. The March line carries
    // '7 ' in both rounds.
    struct Caso {
        const char* nome;
        const char* fevereiro;  // NUMCONV of the February line
        const char* armazenado; // NUMEROCONVENIO of the stored February row
    };
    // The first round puts the difference between the February and March diary lines, the second
    // between March and the stored row. Each comparison is thus tested alone while the other side
    // agrees exactly.
    for (const Caso& c : {Caso{"diario", "'7'", "'7 '"}, Caso{"armazenado", "'7 '", "'7'"}}) {
        SCOPED_TRACE(c.nome);
        // February brings 100, March adds 1, and the stored row holds 100. If either comparison
        // were made byte by byte, the opening balance would be lost or the stored row reported as
        // not found.
        Monta({Diario(1, Conta(24), "2026-02-10", "100", "0", Com(kConvenio, {{"NUMCONV", c.fevereiro}})),
               Diario(2, Conta(24), "2026-03-10", "1", "0", Com(kConvenio, {{"NUMCONV", "'7 '"}})),
               ::Armazenado("ZMV_CCR_QUITACAOCONVENIO", Conta(24), "100",
                            Com(kQuitacaoArmazenado, {{"NUMEROCONVENIO", c.armazenado}}))});
        ASSERT_TRUE(Gera());
        // The filter on the month is needed because the stored February row sits in the same
        // table. The expected row opens at 100, moves by 1 and ends at 101, and its number keeps
        // the blank of the March line: the comparison ignores it, the staging does not remove it.
        EXPECT_EQ(Todas("SELECT NUMEROCONVENIO, SALDOINICIAL, MOVIMENTOCREDITO, SALDOFINAL FROM ZMV_CCR_QUITACAOCONVENIO "
                        "WHERE MES = '03'"),
                  std::vector<std::string>{"7 |100|1|101"});
        // Neither a not-found nor a mismatch line may appear, as both begin with this prefix.
        EXPECT_EQ(ComecandoCom("QUITACAOCONVENIO(24)"), std::vector<std::string>{});
        EXPECT_EQ(Estado("(24)QuitacaoConvenios"), monthly::kEstadoGerado);
        TearDown();
    }
}

// Type 22 inverted in March: its solution line, then the closing line.
TEST_F(ContasCorrentesCredor, InvertedAgreementEndsWithItsSolutionThenTheClosingLine) {
    // A debit of 40 on an account of credit nature, with nothing before it, leaves the final
    // balance on the wrong side.
    Monta({Diario(1, Conta(22), "2026-03-10", "0", "40", kConvenio)});
    ASSERT_TRUE(Gera());
    // The closing line is 101 asterisks. Comparing the successor of the solution line proves the
    // order, which a mere search for both lines would not.
    EXPECT_EQ(Seguinte(Memo(), kSolucaoConcedidos), std::string(101, '*'));
}

// Two groups under group "001" that differ only in their link code: two rows with equal keys, two items.
TEST_F(ContasCorrentesCredor, GroupOneGivesOneCodeWhateverTheLinkCode) {
    // Under group "001" the link codes "0000" and "001" both give "1100000". The grouping still
    // uses the link code as read, so the amounts 30 and 20 stay in separate rows.
    Monta({Diario(1, Conta(22), "2026-03-10", "30", "0", Com(kConvenio, {{"VINGRUPO", "'001'"}, {"VINCODIGO_DET", "'0000'"}})),
           Diario(2, Conta(22), "2026-03-10", "20", "0", Com(kConvenio, {{"VINGRUPO", "'001'"}, {"VINCODIGO_DET", "'001'"}}))});
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    // Ordering by balance makes the result independent of the order of staging. Had the rows been
    // merged, there would be a single one of 50.
    EXPECT_EQ(Todas("SELECT CODIGOAPLICACAO, FONTERECURSOS, SALDOFINAL FROM ZMV_CCR_CONCESSAOCONVENIO ORDER BY SALDOFINAL"),
              (std::vector<std::string>{"1100000|01|20", "1100000|01|30"}));
    const std::string bytes = Le(*arquivo);
    // Counts the occurrences in the raw text. Two are expected, which shows that the writer does
    // not merge items with equal keys either.
    size_t itens = 0;
    for (size_t i = bytes.find("<CodigoAplicacao>1100000</CodigoAplicacao>"); i != std::string::npos;
         i = bytes.find("<CodigoAplicacao>1100000</CodigoAplicacao>", i + 1))
        ++itens;
    EXPECT_EQ(itens, 2u);
    // The schema accepts the two items although their identification is the same.
    Valida(*arquivo);
}

// An agreement's application code is "1100000" for group "001" (with or without a link code), else its link group
// as read followed by its link code trimmed; every emitted item marks its code for the amendment alert.
TEST_F(ContasCorrentesCredor, AgreementCodeJoinsTheTrimmedLinkCodeAndMarksAmendments) {
    // The three lines cover the three ways to a code: "800" and "0001" join to "8000001"; "110"
    // and "0000 " give "1100000" once the trailing blank is trimmed; "001" gives "1100000" without
    // needing a link code. The first line keeps the usual agreement number 7, so ordering by
    // number gives 6, 7, 8.
    Monta({Diario(1, Conta(22), "2026-03-10", "100", "0", Com(kConvenio, {{"VINGRUPO", "'800'"}, {"VINCODIGO_DET", "'0001'"}})),
           Diario(2, Conta(22), "2026-03-10", "50", "0",
                  Com(kConvenio, {{"NUMCONV", "'8'"}, {"VINGRUPO", "'110'"}, {"VINCODIGO_DET", "'0000 '"}})),
           // group "001" without a link code
           Diario(3, Conta(22), "2026-03-10", "20", "0",
                  Com(kConvenio, {{"NUMCONV", "'6'"}, {"VINGRUPO", "'001'"}, {"VINCODIGO_DET", "NULL"}}))});
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    // Without the trim, agreement 8 would show a trailing blank in its code. Without the special
    // rule for group "001", agreement 6 would have no link code to join.
    EXPECT_EQ(Todas("SELECT NUMEROCONVENIO, CODIGOAPLICACAO FROM ZMV_CCR_CONCESSAOCONVENIO ORDER BY NUMEROCONVENIO"),
              (std::vector<std::string>{"6|1100000", "7|8000001", "8|1100000"}));
    EXPECT_NE(Le(*arquivo).find("<CodigoAplicacao>1100000</CodigoAplicacao>"), std::string::npos);
    // Only the line directly below the heading is checked. It must be the code of agreement 7, so
    // "1100000" may not stand before it.
    EXPECT_EQ(Seguinte(Memo(), "Alerta: Não foi encontrado cadastro de Emenda Parlamentar para os códigos de aplicação abaixo: "),
              "8000001");
}

// Diary lines of an agreement type with key fields of their own null: the listing names each blank field, all of
// them in the type's order (the link group and code count only together).
TEST_F(ContasCorrentesCredor, AgreementListingNamesTheBlankFieldsInTheTypesOrder) {
    // the fields' lines of types 22 and 23, by field
    const std::map<std::string, std::pair<std::string, std::string>> linha{
        {"FONGRUPO", {"**Campo Fonte de Recursos (FONGRUPO) não pode ser vazio", "**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio"}},
        {"VINGRUPO", {"**Campo Grupo do Vinculo (VINGRUPO) não pode ser vazio", "**Campo Grupo do Vínculo (VINGRUPO) não pode ser vazio"}},
        {"VINCODIGO_DET",
         {"**Campo Código do Vinculo (VINCODIGO) não pode ser vazio", "**Campo Código do Vínculo (VINCODIGO) não pode ser vazio"}},
        {"DATA_XML", {"**Campo Data da Concessão (DATA_XML) não pode ser vazio", "**Campo Data do Recebimento (DATA_XML) não pode ser vazio"}},
        {"NUMCONV", {"**Campo Número do Convênio (NUMCONV) não pode ser vazio", "**Campo Número do Convênio (NUMCONV) não pode ser vazio"}},
        {"ANO_CONV", {"**Campo Ano do Convênio (ANO_CONV) não pode ser vazio", "**Campo Ano do Convênio (ANO_CONV) não pode ser vazio"}},
        {"FORN_TIPO", {"**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio", "**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio"}},
        {"FORN_IDENT",
         {"**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio", "**Campo Número do Fornecedor (FORN_IDENT) não pode ser vazio"}}};
    // The two types list the same eight fields differently: type 22 begins with the source and the
    // link, type 23 ends with them. The strings are the diary's column names and serve as keys
    // into the texts above.
    const std::map<int, std::vector<std::string>> ordem{
        {22, {"FONGRUPO", "VINGRUPO", "VINCODIGO_DET", "DATA_XML", "NUMCONV", "ANO_CONV", "FORN_TIPO", "FORN_IDENT"}},
        {23, {"DATA_XML", "NUMCONV", "ANO_CONV", "FORN_TIPO", "FORN_IDENT", "FONGRUPO", "VINGRUPO", "VINCODIGO_DET"}}};
    // The link group and link code appear as a pair because one of them alone does not make the
    // key part blank. The last entry blanks all eight fields; it borrows the order of type 22, but
    // only as a set, since the expected order is built separately below.
    const std::vector<std::vector<std::string>> casos{{"FONGRUPO"}, {"DATA_XML"}, {"NUMCONV"}, {"ANO_CONV"}, {"FORN_TIPO"},
                                                      {"FORN_IDENT"}, {"VINGRUPO", "VINCODIGO_DET"}, ordem.at(22)};
    // Two types with eight sets of blank fields give sixteen rounds, each with an installation of
    // its own.
    for (const auto& [tipo, campos] : ordem) {
        for (const auto& nulos : casos) {
            // A fresh copy for every round, so that the NULLs of one set do not carry over into
            // the next.
            Campos c = kConvenio;
            for (const auto& n : nulos) c[n] = "NULL";
            std::vector<std::string> esperadas;
            // Walking the type's own order and picking the blank fields gives the expected lines
            // in that order, whatever the order of the set. For {"VINGRUPO", "VINCODIGO_DET"} this
            // yields the group line, then the code line.
            for (const auto& campo : campos)
                if (std::find(nulos.begin(), nulos.end(), campo) != nulos.end())
                    esperadas.push_back(tipo == 22 ? linha.at(campo).first : linha.at(campo).second);
            // Reinstalling also starts a new log. The comparison with the complete list below
            // depends on that, because field lines of an earlier round would otherwise be
            // included.
            Monta({Diario(1, Conta(tipo), "2026-03-10", "100", "0", c)});
            ASSERT_TRUE(Gera()) << tipo;
            EXPECT_EQ(ComecandoCom("**Campo "), esperadas) << tipo << " " << nulos[0];
            EXPECT_EQ(Estado(cco::DescritorDoTipo(tipo)->rotuloArquivo), monthly::kEstadoErros) << tipo << " " << nulos[0];
        }
    }
}

// The commitment, agreement and creditor numbers are staged and written exactly as the diary holds them, blanks
// included; the application period as a whole number.
TEST_F(ContasCorrentesCredor, NumbersAreStagedAndWrittenAsTheDiaryHoldsThem) {
    // The blanks are placed before, after and on both sides of the numbers, so a trim at either
    // end would be noticed. The period '03' is the counterexample: it is read as a number and
    // loses its zero.
    Monta({Diario(1, Conta(19), "2026-03-10", "100", "0",
                  Com(kAdiantamento, {{"NDOC", "' 15'"}, {"FORN_IDENT", "' 123 '"}, {"AD_PERIODO", "'03'"}})),
           Diario(2, Conta(22), "2026-03-10", "50", "0", Com(kConvenio, {{"NUMCONV", "' 7'"}, {"FORN_IDENT", "'0012 '"}}))});
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    // The blanks stay in the two text columns, while the period appears as 3. The bars are the
    // separators of the query helper, so " 15| 123 |3" holds a number with one leading blank and
    // one with a blank at each end.
    EXPECT_EQ(Todas("SELECT NUMEROEMPENHO, NUMEROCREDOR, PERIODOAPLICACAO FROM ZMV_CCR_CONCADIANTAMENTO"),
              std::vector<std::string>{" 15| 123 |3"});
    EXPECT_EQ(Todas("SELECT NUMEROCONVENIO, NUMEROCREDOR FROM ZMV_CCR_CONCESSAOCONVENIO"),
              std::vector<std::string>{" 7|0012 "});
    const std::string bytes = Le(*arquivo);
    // The raw text is searched, since Credores would drop exactly the blanks that matter here.
    for (const char* trecho : {"<gen:Numero> 15</gen:Numero>", "<gen:Numero> 123 </gen:Numero>",
                               "<PeriodoAplicacao>3</PeriodoAplicacao>", "<gen:Numero> 7</gen:Numero>",
                               "<gen:Numero>0012 </gen:Numero>"})
        EXPECT_NE(bytes.find(trecho), std::string::npos) << trecho;
}

// Under the court code the month's entity column holds the entity's court code: one made of blanks is a missing
// code, and each advance type's line shows the column as read.
TEST_F(ContasCorrentesCredor, MissingEntityCourtCodeLineShowsTheEntityColumnAsRead) {
    // The prefixes follow the wording of each type. For type 20 there is one blank before the
    // dash, while its lines about a missing budget or executing unit have two, so the texts cannot
    // share one prefix.
    const std::map<int, std::string> prefixo{{19, "(19)CONCESSÃOADIANTAMENTO - ERRO: "},
                                             {20, "(20)ADIANTAMENTOUTILIZADO - ERRO: "},
                                             {21, "(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: "}};
    for (const auto& [tipo, p] : prefixo) {
        // Two blanks, not NULL: the column has a value, yet it counts as missing. The update runs
        // after the basic installation has inserted the entity.
        Monta({"UPDATE TABEMPRESA SET CODMURAVE = '  ' WHERE EMPRESA = 1",
               Diario(1, Conta(tipo), "2026-03-10", "5", "0", kAdiantamento)});
        // Set after Monta because it belongs to the m of this round. It goes together with the
        // entity expression chosen below, which makes the query return the court code in the
        // entity column.
        m->GERA_CODIGO_MURAVE = true;
        test::ContextoMarco marco;
        marco.ctx.entidade = cco::ExpressaoEntidade::CodigoTribunal;
        // The generator is called directly and not through the fixture's Gera, so that the test
        // can choose the entity expression in the context and run a single type.
        cco::TGeradorContasCorrentes g(*m, *dm, Opcoes());
        g.Gera(*cco::DescritorDoTipo(tipo), marco.ctx);
        // Four blanks stand between "ENTIDADE" and "NÃO": one of the sentence on each side and the
        // two of the code itself. Fewer would mean that the value had been trimmed before it was
        // shown.
        EXPECT_EQ(ComecandoCom(p + "CAMPO \"COD. MURAVE\" DA ENTIDADE"),
                  std::vector<std::string>{p + "CAMPO \"COD. MURAVE\" DA ENTIDADE    NÃO INFORMADO NAS CLASSIFICAÇÕES "
                                               "INICIAIS!!!"})
            << tipo;
    }
}

// Cancelar pressed before an advance type runs: types 19 and 21 ask right after the month query, rows or not;
// type 20 asks only when the month has rows. A confirmed cancel ends the type with its row still being filled.
TEST_F(ContasCorrentesCredor, CancelQuestionOfTheAdvances) {
    struct Caso {
        // Together with comLinha this gives the four rounds. Only type 20 is run both ways,
        // because it is the one whose question depends on the rows.
        int tipo;
        bool comLinha;
        // Whether the question is expected. The answer is prepared in every round, so a missing
        // question shows up in the count of dialogs and not as a blocked test.
        bool pergunta;
        int estado;
    };
    // The empty run of type 20 ends as generated although the cancel was requested: with no rows
    // the request is never looked at. The other three rounds end with the status still showing the
    // type as being filled.
    for (const Caso& c : {Caso{19, false, true, monthly::kEstadoPreenchendo}, Caso{20, false, false, monthly::kEstadoGerado},
                          Caso{20, true, true, monthly::kEstadoPreenchendo}, Caso{21, false, true, monthly::kEstadoPreenchendo}}) {
        const std::string nome = std::to_string(c.tipo) + (c.comLinha ? " com linha" : " sem linha");
        Monta({});
        // The diary line is added after the installation, and only where the round wants one, so
        // the rounds without it run on an empty month.
        if (c.comLinha) Executa(Diario(1, Conta(c.tipo), "2026-03-10", "100", "0", kAdiantamento));
        test::ContextoMarco marco;
        // The request has to be pending before the generator starts, and the answer has to be
        // ready before the question is asked. Both therefore come ahead of the call to Gera.
        m->PedeCancelamento();
        dialogos.Responde(ui::ResultadoModal::Sim);  // "Cancelar?"
        const cco::DescritorTipo& tipo = *cco::DescritorDoTipo(c.tipo);
        cco::TGeradorContasCorrentes g(*m, *dm, Opcoes());
        g.Gera(tipo, marco.ctx);
        // The count separates the two reasons for a type to stay empty: nobody asked, or the
        // question was confirmed.
        EXPECT_EQ(dialogos.Quantidade(), c.pergunta ? 1u : 0u) << nome;
        EXPECT_EQ(Estado(tipo.rotuloArquivo), c.estado) << nome;
        // Nothing may remain staged, not even for type 20 with a diary line, since the cancel
        // takes effect before a row is kept.
        EXPECT_EQ(Um(std::string("SELECT COUNT(*) FROM ") + tipo.tabela), "0") << nome;
    }
}

// Contracts: the opening balances found by key parts, not by their joined text ("1"+"23" and "12"+"3").
TEST_F(ContasCorrentesCredor, ContractsOpenByTheirKeyParts) {
    // Contract "1" of year "23" joins to "123", and so does contract "12" of year "3". The pair is
    // chosen so that a lookup by joined text would confuse the two.
    const Campos um = Com(kContrato, {{"ANO_CONTRATO", "'23'"}});
    // Each contract has its own February amount, 10 and 20, and the same March movement of 1. A
    // mix-up would show in the opening balance, because the movements cannot tell them apart.
    Monta({Diario(1, Conta(25), "2026-02-10", "10", "0", um),
           Diario(2, Conta(25), "2026-02-10", "20", "0", Com(kContrato, {{"NUMCONTRATO", "'12'"}, {"ANO_CONTRATO", "'3'"}})),
           Diario(3, Conta(25), "2026-03-10", "1", "0", um),
           Diario(4, Conta(25), "2026-03-10", "1", "0", Com(kContrato, {{"NUMCONTRATO", "'12'"}, {"ANO_CONTRATO", "'3'"}})),
           // all four amounts zero: staged, then removed, never written
           Diario(5, Conta(25), "2026-03-10", "0", "0", Com(kContrato, {{"NUMCONTRATO", "'99'"}}))});
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    // Expected are 10 + 1 = 11 and 20 + 1 = 21. The list has no third row, which proves that
    // contract 99 with its zero amounts did not stay in the table.
    EXPECT_EQ(Todas("SELECT NUMEROCONTRATO, ANOCONTRATO, SALDOINICIAL, MOVIMENTOCREDITO, SALDOFINAL FROM ZMV_CCR_CONTRATOS "
                    "ORDER BY NUMEROCONTRATO"),
              (std::vector<std::string>{"1|23|10|1|11", "12|3|20|1|21"}));
    // The file is checked separately, because a row removed from the table could still have been
    // written before.
    EXPECT_EQ(Le(*arquivo).find("<gen:Numero>99</gen:Numero>"), std::string::npos);
}

// In January the contracts' empty-key listing reaches the opening lines of 1 January.
TEST_F(ContasCorrentesCredor, JanuaryContractListingReachesTheFirstOfJanuary) {
    // Both lines lack the year, so both should be listed. The first is dated on the very first day
    // of the year, the second inside the month, which shows whether the lower limit of the period
    // includes 1 January.
    Monta({Diario(1, Conta(25), "2026-01-01", "10", "0", Com(kContrato, {{"ANO_CONTRATO", "NULL"}})),
           Diario(2, Conta(25), "2026-01-10", "1", "0", Com(kContrato, {{"ANO_CONTRATO", "NULL"}}))});
    // Index 0 selects January and replaces the fixture's month.
    m->ComboMesIndex = 0;
    ASSERT_TRUE(Gera());
    // The control numbers 1 and 2 are the keys of the two diary lines, so this shows that both
    // were listed and in which order.
    EXPECT_EQ(ComecandoCom("TIPO DE LANÇAMENTO: "),
              (std::vector<std::string>{"TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: 7 -- GRUPO: 2 -- CONTROLE: 1",
                                        "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: 7 -- GRUPO: 2 -- CONTROLE: 2"}));
    // Each listed diary line is followed by its own blank field, so the text appears twice
    // although it is the same.
    EXPECT_EQ(ComecandoCom("**Campo Ano do Contrato (ANO_CONTRATO) não pode ser vazio").size(), 2u);
    EXPECT_TRUE(NoMemo("ERRO TAG: (25)CONTRATOS"));
}

// Without an entity condition, the contracts of a UG that has no entity row take no part.
TEST_F(ContasCorrentesCredor, ContractsOfAUgWithoutEntityRowTakeNoPart) {
    // The last argument places the second line in UG 3, for which the installation has no entity
    // row. The two lines are otherwise alike, so the entity is the only possible reason for
    // leaving one out.
    Monta({Diario(1, Conta(25), "2026-03-10", "10", "0", kContrato),
           Diario(2, Conta(25), "2026-03-10", "20", "0", kContrato, 3)});
    test::ContextoMarco marco;
    // Called directly with the plain context. This is the situation without an entity condition,
    // in which only the join with the entity table can exclude UG 3.
    cco::TGeradorContasCorrentes g(*m, *dm, Opcoes());
    g.Gera(*cco::DescritorDoTipo(25), marco.ctx);
    // A balance of 10 for entity 1 rules out two errors: a second row for UG 3, and a single row
    // of 30 into which its amount had been drawn.
    EXPECT_EQ(Todas("SELECT ENTIDADE_QVOR, SALDOFINAL FROM ZMV_CCR_CONTRATOS"), std::vector<std::string>{"1|10"});
}

// Without an entity condition, the agreements of a UG that has no entity row take no part (the entity table is
// joined, not left-joined).
TEST_F(ContasCorrentesCredor, AgreementsOfAUgWithoutEntityRowTakeNoPart) {
    // Types 22 and 23 write to different tables, so each is installed and run on its own; the
    // table name is taken from the descriptor.
    for (int tipo : {22, 23}) {
        Monta({Diario(1, Conta(tipo), "2026-03-10", "10", "0", kConvenio),
               Diario(2, Conta(tipo), "2026-03-10", "20", "0", kConvenio, 3)});
        test::ContextoMarco marco;
        const cco::DescritorTipo& d = *cco::DescritorDoTipo(tipo);
        cco::TGeradorContasCorrentes g(*m, *dm, Opcoes());
        g.Gera(d, marco.ctx);
        // As with the contracts, the amount of 20 may appear neither as a row nor inside the
        // balance of entity 1.
        EXPECT_EQ(Todas(std::string("SELECT ENTIDADE_QVOR, SALDOFINAL FROM ") + d.tabela), std::vector<std::string>{"1|10"})
            << tipo;
    }
}

// Type 22 stages its rows in blocks: a thousand agreements cost only a few statements more than ten.
TEST_F(ContasCorrentesCredor, AThousandAgreementsRunInBlocksOfRows) {
    // Runs one measurement and returns the number of statements. It captures the fixture by
    // reference, because each call replaces m and dm through Monta.
    auto enviadas = [&](int convenios) {
        // The objects of the previous round are released before a new installation is built, so
        // both measurements start from the same state.
        m.reset();
        dm.reset();
        Monta({});
        dm->Conexao.ExecuteImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " + std::to_string(convenios) +
            ") DO BEGIN INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, CODLO, FORN_TIPO, "
            "FORN_IDENT, NUMCONV, ANO_CONV, FONGRUPO, VINGRUPO, VINCODIGO_DET, DATA_XML) VALUES (:I + 1, 0, 1, '" +
            Conta(22) + "', '2026-03-05', 4, 1, 0, '010203', '1', '123', :I, '2025', '1', '110', '0000', "
            "'2026-03-05'); I = I + 1; END END");
        // Read after the lines are in place and again right after the run, so only the statements
        // of Gera itself are counted.
        const auto antes = db::InstrucoesEnviadas();
        EXPECT_TRUE(Gera());
        const auto n = db::InstrucoesEnviadas() - antes;
        // Queried after the difference is taken, so it does not count. It is needed because a run
        // that staged too few rows would otherwise look especially economical.
        EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_CONCESSAOCONVENIO"), std::to_string(convenios));
        return n;
    };
    const auto dez = enviadas(10);
    // Guards the measurement itself: if the counter did not move, both values would be zero and
    // the limit below would hold without proving anything.
    EXPECT_GT(dez, 0u);
    // the rows are staged in blocks: a thousand cost a few statements more than ten, far fewer than one a row
    const auto mil = enviadas(1000);
    EXPECT_GE(mil, dez);
    // The limit allows one further statement for every ten agreements, 100 in all. Staging row by
    // row would cost about 990 more than the small run and fail clearly.
    EXPECT_LE(mil, dez + 1000 / 10);
}

// A diary value that is no number ends the document with an "ERRO: " line, and an earlier run's March rows
// stay as they were.
struct CasoConversao {
    // Used as the test's suffix, like the names of the other suites.
    const char* nome;
    // Decides which family constant supplies the remaining columns, and which table is compared
    // before and after.
    int tipo;
    // Must be a column that the family's constant uses, so that the value is replaced and the
    // other fields remain valid.
    const char* coluna;
    // An SQL literal with its inner quotes. It has to be a value the diary's text column can hold
    // but which cannot be read as a number.
    const char* valor;
};

// One installation per case, because each one leaves a faulty line in the diary.
class Conversao : public ContasCorrentesCredor, public ::testing::WithParamInterface<CasoConversao> {};

// Runs twice on the same installation: first with correct data to store a March row, then with a
// faulty line added. What is tested is that the failed second run leaves the result of the first
// untouched.
TEST_P(Conversao, NonNumericDiaryValueLosesNothing) {
    const auto& c = GetParam();
    // The conditions are read in sequence, so types up to 21 are advances, those up to 24
    // agreements and the rest contracts. The reference is to a constant, and Com later works on a
    // copy of it.
    const Campos& base = c.tipo <= 21 ? kAdiantamento : c.tipo <= 24 ? kConvenio : kContrato;
    Monta({Diario(1, Conta(c.tipo), "2026-03-10", "100", "0", base)});
    ASSERT_TRUE(Gera());
    const std::string tabela = cco::DescritorDoTipo(c.tipo)->tabela;
    // All columns are read, the primary key included. Rows that were deleted and staged again
    // under new keys would therefore differ, even with the same amounts.
    const auto antes = Todas("SELECT * FROM " + tabela + " ORDER BY PK_" + tabela);
    // Without this check, an empty table before and after would satisfy the final comparison.
    ASSERT_EQ(antes.size(), 1u);
    // The first run has left its file here. The folder is emptied and created again so that any
    // file found later can only come from the second run.
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    // The faulty line joins a correct one, so the run has valid work to do and a reason to replace
    // the rows before it reaches the error.
    Executa(Diario(2, Conta(c.tipo), "2026-03-11", "7", "0", Com(base, {{c.coluna, c.valor}})));
    // The log continues from the first run. Remembering its length limits the search below to the
    // lines of the second.
    const size_t desde = Memo().size();
    // Here no file is returned at all, in contrast to the findings tested above, which are logged
    // while the document is still produced.
    EXPECT_FALSE(Gera());
    // Exactly one line: the error is reported once and the run ends there, with no further type
    // adding its own.
    EXPECT_EQ(ComecandoCom("ERRO: ", desde).size(), 1u);
    // No partly written file may stay behind either.
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
    // The stored row is the same as before the failure, so replacing the month's rows and reading
    // the diary succeed or fail together.
    EXPECT_EQ(Todas("SELECT * FROM " + tabela + " ORDER BY PK_" + tabela), antes);
}

// The source of two blanks is not a missing field: only NULL starts the listing, so the blanks
// reach the conversion and fail there. The link group 'A1' shows that the group too is read as a
// number, although the application code is joined from texts.
INSTANTIATE_TEST_SUITE_P(Casos, Conversao,
                         ::testing::Values(CasoConversao{"TipoDoCredor", 19, "FORN_TIPO", "'A'"},
                                           CasoConversao{"Periodo", 19, "AD_PERIODO", "'X'"},
                                           CasoConversao{"Fonte", 22, "FONGRUPO", "'F'"},
                                           CasoConversao{"FonteEmBranco", 23, "FONGRUPO", "'  '"},
                                           CasoConversao{"GrupoNoDesdobro", 24, "VINGRUPO", "'A1'"},
                                           CasoConversao{"TipoDoContratado", 25, "FORN_TIPO", "'X'"}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
