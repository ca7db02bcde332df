// The commitment current accounts (types 10, 11, 14, 15, 16 and 17) on a temporary installation: the
// payment document against the schema and the reference file, the stored-month comparisons, the zero
// balance detail check of the closing months, each type's own departures, and nothing lost on a cancel,
// a bad court code or a failed insert.
#include "InstalacaoContasCorrentes.h"
#include "monthly/contacorrente/TiposEmpenho.h"

using namespace qvor;
namespace cco = qvor::monthly::contacorrente;

namespace {

// One diary line of a commitment account; the court codes of UO and UE come from CODLO "010203" unless given.
struct Linha {
    // The key doubles as the SEQUENCIA value, which the log prints as the control number: the line
    // with pk 1 is reported as "CONTROLE: 1". Expected listings can therefore name a diary line by
    // its pk.
    int pk;
    const char* balco;
    // Plain text without quotes, like balco: Insere adds the quotes itself, so neither of the two
    // can be made NULL.
    const char* datae;
    // Amounts are SQL text, not numbers, so "100.01" reaches the database exactly as written, with
    // no floating-point rounding on the way.
    const char* credi = "0";
    const char* debit = "0";
    // From here to uo the text goes into the statement as it stands and so carries its own quotes.
    // This lets a case pass "NULL", "''" or "'   '", three inputs that the types treat
    // differently.
    const char* ndoc = "'15'";
    const char* ano = "'2026'";
    // This date, not datae, tells two current accounts of one commitment apart. Lines posted in
    // February and March that share a DATA_XML of 2026-02-10 are added up as one account.
    const char* dataXml = "'2026-03-10'";
    const char* uo = "NULL";
    // Routine lines keep 4. The closing cases put 33 on the movement of month 13 and 34 on that of
    // month 14, both dated 31 December.
    int ie = 4;
    int ug = 1;
};

// UE is written as NULL whatever the caller gives, so a test that needs a stored UE must update
// the row afterwards. EVENTO '7' and GRUPO '2' are fixed because the expected listings quote them.
// The text is built at once, so the pointers in the argument only have to live until the call
// returns.
std::string Insere(const Linha& l) {
    return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, CODLO, UO, UE, NDOC, ANO_DOC, "
           "DATA_XML, SEQUENCIA, EVENTO, GRUPO, DISCRI) VALUES (" +
           std::to_string(l.pk) + ", 0, " + std::to_string(l.ug) + ", '" + l.balco + "', '" + l.datae + "', " +
           std::to_string(l.ie) + ", " + l.credi + ", " + l.debit + ", '010203', " + l.uo + ", NULL, " + l.ndoc + ", " +
           l.ano + ", " + l.dataXml + ", " + std::to_string(l.pk) + ", '7', '2', 'PAGAMENTO')";
}

// A row stored by an earlier run of the payment table (or another commitment table).
std::string Armazenado(const char* tabela, const char* coluna, const char* exerc, const char* mes, const char* balco,
                       const char* data, const char* saldo) {
    // The row has the commitment key 15/2026 at 101/20/30, the one that a default Linha leads to,
    // so a comparison can find it. Only the final balance varies: the opening balance and both
    // movements stay 0, and saldo is what the log quotes as the earlier XML's balance. The key is
    // taken 1000 above the generator's value to keep it apart from low generated keys.
    return std::string("INSERT INTO ") + tabela + " (PK_" + tabela + ", DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, CODIGO, "
           "ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, " + coluna + ", CONTACONTABIL, SALDOINICIAL, NATINICIAL, "
           "MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (GEN_ID(GEN_" + tabela + ", 1) + 1000, 0, 1, "
           "101, '" + mes + "', '" + exerc + "', 0, 101, 20, 30, '15', '2026', '" + data + "', '" + balco + "', 0, 'C', 0, 0, " +
           saldo + ", 'C')";
}

// Shared fixture of the tests that need a database. Monta has to come first in a test, because the
// presenter settings, the diary updates and the generator calls all work on the installation it
// sets up.
class ContasCorrentesEmpenho : public test::InstalacaoContasCorrentes {
protected:
    // Gives each of the six commitment types one account, tied to the type by TAG: 631300000 for
    // 16, 622130300 for 10, 622130900 for 11, 631200000 for 14, 531100000 for 15 and 632100000 for
    // 17. The account of type 15 has a debit nature and the others a credit nature, which decides
    // on which side a balance counts as inverted.
    void Monta(std::vector<std::string> extra) {
        std::vector<std::string> f{
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('631300000', 0, 'C', 'N', 16);",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('622130300', 0, 'C', 'N', 10);",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('622130900', 0, 'C', 'N', 11);",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG, ESPECIFIC) VALUES ('631200000', 0, 'C', 'N', 14, '(14)');",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('531100000', 0, 'D', 'N', 15);",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('632100000', 0, 'C', 'N', 17);",
        };
        // The caller's statements come after the accounts, so a case can delete or replace the
        // chart just loaded, as the test of a whole month per type does.
        f.insert(f.end(), extra.begin(), extra.end());
        // A test that picks no part afterwards generates part 4, as the payment test's file name
        // shows. Types 10, 11, 14 and 15 need a call to Parte(3) when they run through Gera.
        InstalaComEntidades(f, {}, 4);
    }
    // Every stored row of a table, one text per row in key order.
    std::vector<std::string> Linhas(const std::string& tabela) {
        // The base class must be named: this method hides the base's Linhas and takes a string
        // too, so an unqualified call would call itself without end. The type's date is not among
        // the columns because its name differs from table to table.
        return test::InstalacaoContasCorrentes::Linhas(
            "SELECT MES, ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, CONTACONTABIL, SALDOFINAL, NATFINAL FROM " + tabela +
            " ORDER BY PK_" + tabela);
    }
};

// Needs no installation, so it is a plain TEST without the fixture.
TEST(TiposEmpenho, PlainAmountsAndDiaryDates) {
    // Trailing zeros go, and the decimal point goes with them when nothing is left behind it. Type
    // 14 writes its balances this way in the comparison lines, which is why it logs (100) where
    // the other types log (100.00).
    EXPECT_EQ(cco::TextoSimples("100.00"), "100");
    EXPECT_EQ(cco::TextoSimples("100.50"), "100.5");
    EXPECT_EQ(cco::TextoSimples("0.00"), "0");
    EXPECT_EQ(cco::TextoSimples("-0.10"), "-0.1");
    EXPECT_EQ(cco::DataISO("10/03/2026"), "2026-03-10");
    EXPECT_EQ(cco::DataISO("10.03.2026"), "2026-03-10");
    EXPECT_EQ(cco::DataISO("2026-03-10"), "2026-03-10");
    // Slashes are accepted with the day first, but this text puts the year first and has a
    // one-digit month. It must be refused and not turned into some other date.
    EXPECT_THROW(cco::DataISO("2026/3/10"), std::runtime_error);
    // 12 is not one of the six commitment types, so asking for its descriptor must throw.
    EXPECT_THROW(cco::DescritorEmpenho(12), std::invalid_argument);
}

// Parte 4 with two payments of one commitment on 10/03, one on 11/03 and an all-zero group: two staged rows,
// two items in the month query's order, the file valid and equal to the reference; a re-run keeps the rows.
TEST_F(ContasCorrentesEmpenho, PaymentDocumentIsStagedValidAndMatchesTheReferenceFile) {
    Monta({Insere({1, "631300000", "2026-03-10", "100"}), Insere({2, "631300000", "2026-03-10", "50"}),
           Insere({3, "631300000", "2026-03-11", "30", "0", "'15'", "'2026'", "'2026-03-11'"}),
           Insere({4, "631300000", "2026-03-12", "0", "0", "'16'", "'2026'", "'2026-03-12'"})});
    auto arquivo = Gera();
    // The last log line is added to the failure text. The check for an empty log is needed because
    // back() on an empty vector is undefined.
    ASSERT_TRUE(arquivo) << (Memo().empty() ? "" : Memo().back());
    EXPECT_EQ(arquivo->filename().string(), "BALANCETE-ISOLADO_2026_03_Março_CONTAS-CORRENTES_A.XML_Parte4");
    const std::vector<std::string> esperado{"03|101|20|30|15|2026|631300000|150|C|",
                                            "03|101|20|30|15|2026|631300000|30|C|"};
    EXPECT_EQ(Linhas("ZMV_CCR_PAGEMPENHO"), esperado);
    // The row texts above leave the date out, so this query is what shows that the two rows differ
    // by payment date.
    EXPECT_EQ(Um("SELECT LIST(DATAPAGAMENTO, ',') FROM ZMV_CCR_PAGEMPENHO"), "2026-03-10,2026-03-11");
    EXPECT_EQ(Estado("(16)PagamentoEmpenho"), monthly::kEstadoGerado);
    // Type 17 belongs to the same part. It has no diary line here and still ends as generated, not
    // as missing or in error.
    EXPECT_EQ(Estado("(17)CancelamentoRP"), monthly::kEstadoGerado);
    // A clean month must leave no line that names the type, since such a line would be a finding.
    for (const auto& l : Memo()) EXPECT_EQ(l.find("PAGAMENTOEMPENHO"), std::string::npos) << l;
    Valida(*arquivo);
    const std::string bytes = Le(*arquivo);
    // Commitment 16 had only zero amounts and must be absent from the XML as well as from the
    // table.
    EXPECT_EQ(bytes.find("<gen:Numero>16</gen:Numero>"), std::string::npos);
    ComparaReferencia(*arquivo, "BALANCETE-ISOLADO_2026_03_Marco_CONTAS-CORRENTES_A_Parte4.XML");
    // The second run has to replace the March rows. If it only added its own, the table would hold
    // four rows instead of two.
    ASSERT_TRUE(Gera());
    EXPECT_EQ(Linhas("ZMV_CCR_PAGEMPENHO"), esperado);
}

// Parte 3 with one reinforcement and one annulment: each is written as its own item, with its own date element,
// and the file is valid.
TEST_F(ContasCorrentesEmpenho, ReinforcementAndAnnulmentAreWrittenAsTheirOwnItems) {
    // The two lines use different commitment numbers, 15 and 16, so a value found in the wrong
    // item would show.
    Monta({Insere({1, "622130300", "2026-03-10", "100", "0"}),
           Insere({2, "622130900", "2026-03-11", "40", "0", "'16'", "'2026'", "'2026-03-11'"})});
    Parte(3);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    Valida(*arquivo);
    const std::string bytes = Le(*arquivo);
    // Cuts out the first element of that name, from its opening tag up to its closing tag. A
    // missing tag gives an empty string, so the searches below then fail with a message instead of
    // reading out of range.
    auto item = [&](const std::string& elemento) {
        const size_t i = bytes.find("<" + elemento + ">"), f = bytes.find("</" + elemento + ">");
        return i == std::string::npos || f == std::string::npos ? std::string() : bytes.substr(i, f - i);
    };
    // Exactly one item of each kind is required, which also makes the first match that the lambda
    // returns the only one.
    EXPECT_EQ(Ocorrencias(bytes, "<ReforcoEmpenho>"), 1);
    EXPECT_EQ(Ocorrencias(bytes, "<AnulacaoEmpenho>"), 1);
    const std::string anulacao = item("AnulacaoEmpenho");
    // The commitment's own fields carry the gen prefix, while the type's date, account and balance
    // do not. The balance is written with two decimals, 40.00, although the stored row reads as a
    // plain number.
    for (const char* s : {"<gen:Orgao>101</gen:Orgao>", "<gen:UO>20</gen:UO>", "<gen:UE>30</gen:UE>",
                          "<gen:Numero>16</gen:Numero>", "<gen:Ano>2026</gen:Ano>",
                          "<DataEmissaoAnulacao>2026-03-11</DataEmissaoAnulacao>", "<ContaContabil>622130900</ContaContabil>",
                          "<SaldoFinal>40.00</SaldoFinal>"})
        EXPECT_NE(anulacao.find(s), std::string::npos) << s << "\n" << anulacao;
    EXPECT_NE(item("ReforcoEmpenho").find("<DataEmissaoReforco>2026-03-10</DataEmissaoReforco>"), std::string::npos);
}

// The opening balance against the latest stored month that holds the same current account.
struct CasoArmazenado {
    // Becomes part of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* nome;
    // Zero-based month index: 0 is January, 2 is March, 12 is month 13 and 13 is month 14.
    int comboMes;
    int parte;
    // Statements run after the six accounts of Monta, in the order given.
    std::vector<std::string> dados;
    // An empty list is a real expectation: the run must log no line that starts with the label.
    std::vector<std::string> esperadas;  // the log lines that begin with the type's label
    const char* rotulo;
};

class MesesArmazenados : public ContasCorrentesEmpenho, public ::testing::WithParamInterface<CasoArmazenado> {};

// The result of Gera is not looked at, since these cases are about the log alone. The comparison
// takes every line with the type's label, so an extra line fails the case just as a missing one
// does.
TEST_P(MesesArmazenados, OpeningBalanceIsComparedWithTheLatestStoredMonth) {
    const auto& c = GetParam();
    Monta(c.dados);
    // The month is chosen after Monta and before Gera, replacing the one the fixture starts with.
    m->ComboMesIndex = c.comboMes;
    Parte(c.parte);
    Gera();
    EXPECT_EQ(ComecandoCom(c.rotulo), c.esperadas);
}

// The first amount is the stored balance and the second the one from the diary. They differ by a
// single cent, so a comparison with any tolerance of that size would fail.
const char* const kDiferenca =
    "PAGAMENTOEMPENHO(16): SALDO DO XML ANTERIOR (100.00) DIFERENTE DO SALDO DO DIÁRIO (100.01) PARA O EMPENHO >= NUMERO: "
    "15/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DE PAGAMENTO: 2026-02-10, CONTA CONTABIL: 631300000, ENTIDADE QVOR: 1!";
// Logged when there is an opening balance but no stored month holds the current account. It quotes
// the diary's amount alone, as there is nothing to set against it.
const char* const kNaoEncontrado =
    "PAGAMENTOEMPENHO(16): EMPENHO >= NUMERO: 15/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DE PAGAMENTO: 2026-02-10, CONTA "
    "CONTABIL: 631300000, ENTIDADE QVOR: 1 COM SALDO DE 100.01 E NÃO ENCONTRANDO NO XML ANTERIOR!";
// Posted before March, so its 100.01 is the opening balance of the account when March is
// generated.
const Linha kAntes{1, "631300000", "2026-02-10", "100.01", "0", "'15'", "'2026'", "'2026-02-10'"};
// Repeats commitment 15 and DATA_XML 2026-02-10, which puts it in the same current account as
// kAntes: opening balance 100.01, movement 1 in March. With another DATA_XML it would form a
// second account without an opening balance.
const Linha kMarco{2, "631300000", "2026-03-05", "1", "0", "'15'", "'2026'", "'2026-02-10'"};
// A closing line of 31 December that the month 13 and month 14 cases here load. Its amounts are
// zero and its account 999 is not in the fixture's chart, so it changes no balance that the tests
// look at.
const std::string kFechamento =
    "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT) VALUES (99, 0, 1, '999', '2026-12-31', "
    "34, 0, 0)";

// A stored payment with the same account and payment date as kAntes. Only year, month and balance
// vary, so a case shows which stored month the comparison picks.
std::string Pag(const char* exerc, const char* mes, const char* saldo) {
    return Armazenado("ZMV_CCR_PAGEMPENHO", "DATAPAGAMENTO", exerc, mes, "631300000", "2026-02-10", saldo);
}
// The counterpart for type 14, whose rows lie in another table under another date column. The year
// is fixed at 2026.
std::string Venc(const char* mes, const char* saldo) {
    return Armazenado("ZMV_CCR_VENCIMENTOEMPENHO", "DATAVENCIMENTO", "2026", mes, "631200000", "2026-02-10", saldo);
}

// In the payment cases the opening balance is 100.01, so a stored 100.01 is silent and a stored
// 100.00 gives a line. In UltimoMesDecide January holds 100.01 and February 100.00: the line
// appears only if February, the later month, is used. The closing cases work alike: month 13 must
// pick December's 100.00 over November's 100.01, and month 14 must pick month 13's 100.00 over
// December's.
INSTANTIATE_TEST_SUITE_P(
    Casos, MesesArmazenados,
    ::testing::Values(
        CasoArmazenado{"Diferente", 2, 4, {Insere(kAntes), Insere(kMarco), Pag("2026", "02", "100.00")}, {kDiferenca},
                       "PAGAMENTOEMPENHO(16)"},
        CasoArmazenado{"Igual", 2, 4, {Insere(kAntes), Insere(kMarco), Pag("2026", "02", "100.01")}, {},
                       "PAGAMENTOEMPENHO(16)"},
        CasoArmazenado{"Ausente", 2, 4, {Insere(kAntes), Insere(kMarco)}, {kNaoEncontrado}, "PAGAMENTOEMPENHO(16)"},
        CasoArmazenado{"UltimoMesDecide", 2, 4,
                       {Insere(kAntes), Insere(kMarco), Pag("2026", "01", "100.01"), Pag("2026", "02", "100.00")},
                       {kDiferenca}, "PAGAMENTOEMPENHO(16)"},
        // January: the opening entries of 1 January against last year's latest month (14 before 12)
        CasoArmazenado{"JaneiroComOAnoAnterior", 0, 4,
                       {Insere({1, "631300000", "2026-01-01", "100.01", "0", "'15'", "'2026'", "'2026-02-10'"}),
                        Insere({2, "631300000", "2026-01-10", "1", "0", "'15'", "'2026'", "'2026-02-10'"}),
                        Pag("2025", "12", "100.01"), Pag("2025", "14", "100.00")},
                       {kDiferenca}, "PAGAMENTOEMPENHO(16)"},
        CasoArmazenado{"JaneiroSemVerificacao", 0, 4,
                       {"UPDATE CADCLI SET CONSIDERA_ANOANT = 'N'",
                        Insere({1, "631300000", "2026-01-01", "100.01", "0", "'15'", "'2026'", "'2026-02-10'"}),
                        Insere({2, "631300000", "2026-01-10", "1", "0", "'15'", "'2026'", "'2026-02-10'"})},
                       {}, "PAGAMENTOEMPENHO(16)"},
        CasoArmazenado{"JaneiroSemXmlSemVerificacao", 0, 4,
                       {"UPDATE CADCLI SET SEMXML = 'S'",
                        Insere({1, "631300000", "2026-01-01", "100.01", "0", "'15'", "'2026'", "'2026-02-10'"}),
                        Insere({2, "631300000", "2026-01-10", "1", "0", "'15'", "'2026'", "'2026-02-10'"})},
                       {}, "PAGAMENTOEMPENHO(16)"},
        // both settings turn the check off in January only
        CasoArmazenado{"ForaDeJaneiroSempreVerifica", 2, 4,
                       {"UPDATE CADCLI SET SEMXML = 'S', CONSIDERA_ANOANT = 'N'", Insere(kAntes), Insere(kMarco),
                        Pag("2026", "02", "100.00")},
                       {kDiferenca}, "PAGAMENTOEMPENHO(16)"},
        CasoArmazenado{"TrezeComDezembro", 12, 4,
                       {Insere(kAntes), kFechamento,
                        Insere({2, "631300000", "2026-12-31", "1", "0", "'15'", "'2026'", "'2026-02-10'", "NULL", 33}),
                        Pag("2026", "11", "100.01"), Pag("2026", "12", "100.00")},
                       {kDiferenca}, "PAGAMENTOEMPENHO(16)"},
        // month 13 leaves the year's stored month 14 out: December decides
        CasoArmazenado{"TrezeSemOQuatorzeDoAno", 12, 4,
                       {Insere(kAntes), kFechamento,
                        Insere({2, "631300000", "2026-12-31", "1", "0", "'15'", "'2026'", "'2026-02-10'", "NULL", 33}),
                        Pag("2026", "12", "100.01"), Pag("2026", "14", "100.00")},
                       {}, "PAGAMENTOEMPENHO(16)"},
        CasoArmazenado{"QuatorzeComTreze", 13, 4,
                       {Insere(kAntes), kFechamento,
                        Insere({2, "631300000", "2026-12-31", "1", "0", "'15'", "'2026'", "'2026-02-10'", "NULL", 34}),
                        Pag("2026", "12", "100.01"), Pag("2026", "13", "100.00")},
                       {kDiferenca}, "PAGAMENTOEMPENHO(16)"},
        // type 14: the plain number texts, and no comparison at all for a zero opening balance
        CasoArmazenado{"VencimentoTextoSimples", 2, 3,
                       {Insere({1, "631200000", "2026-02-10", "100.5", "0", "'15'", "'2026'", "'2026-02-10'"}),
                        Insere({2, "631200000", "2026-03-05", "1", "0", "'15'", "'2026'", "'2026-02-10'"}),
                        Venc("02", "100.00")},
                       {"VENCIMENTOEMPENHO (14): SALDO DO XML ANTERIOR (100) DIFERENTE DO SALDO DO DIÁRIO (100.5) >= "
                        "EMPENHO N.º 15/2026 VENCIMENTO 2026-02-10!"},
                       "VENCIMENTOEMPENHO (14)"},
        CasoArmazenado{"VencimentoSaldoZeroNaoCompara", 2, 3,
                       {Insere({2, "631200000", "2026-03-05", "1", "0", "'15'", "'2026'", "'2026-02-10'"}),
                        Venc("02", "100.00")},
                       {}, "VENCIMENTOEMPENHO (14)"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Month 13: a TAG 10 account whose balance is zero while its commitments are not.
TEST_F(ContasCorrentesEmpenho, ThirteenthMonthListsTheCommitmentsOfAZeroBalanceAccount) {
    // The account has a credit of 100 on commitment 15 and a debit of 100 on commitment 16. Its
    // total is 0 while each commitment still has 100 open, which is the condition the check looks
    // for.
    Monta({Insere({1, "622130300", "2026-03-10", "100", "0"}),
           Insere({2, "622130300", "2026-04-10", "0", "100", "'16'", "'2026'", "'2026-04-10'"}), kFechamento});
    m->ComboMesIndex = 12;
    // Turns on the detail check of the closing months. Both this flag and the month index must be
    // set before Gera.
    m->VERIFICA_DETALHAMENTO = true;
    Parte(3);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    const auto memo = Memo();
    auto it = std::find(memo.begin(), memo.end(), "ERRO TAG: (10)REFORCOEMPENHO ");
    // Must be an ASSERT: the lines below step on from this iterator, which is useless if the
    // heading was not found.
    ASSERT_NE(it, memo.end());
    EXPECT_EQ(*(it + 1), "OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS ");
    // The balance is shown as debit minus credit, so the credit of 100 on commitment 15 reads
    // -100.00 and the debit on commitment 16 reads 100.00. The date is the commitment's, written
    // day first.
    EXPECT_EQ(*(it + 3), "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 622130300; EMPENHO: 15; ANO: 2026; ORGÃO.: 101; UO: 20; "
                         "UE: 30; DATA: 10/03/2026 == SALDO: -100.00");
    EXPECT_EQ(*(it + 4), "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 622130300; EMPENHO: 16; ANO: 2026; ORGÃO.: 101; UO: 20; "
                         "UE: 30; DATA: 10/04/2026 == SALDO: 100.00");
    // After the detail lines the block names the menu entries for correcting the accounts. The
    // position counts from the heading, so adding or removing a line in the block shifts it.
    EXPECT_NE(it[6].find("\"LANÇAMENTO FINAL\""), std::string::npos);
    EXPECT_NE(it[6].find("\"AJUSTE DE DETALHAMENTO NO 13º <TODOS>\""), std::string::npos);
    // The finding marks type 10 as having errors, yet the file was still returned. Type 11, which
    // has nothing to report, keeps its own status.
    EXPECT_EQ(Estado("(10)ReforçoEmpenho"), monthly::kEstadoErros);
    EXPECT_EQ(Estado("(11)AnulaçãoEmpenho"), monthly::kEstadoGerado);
    // Month 13 is validated against a schema named for it and the year, where the March tests use
    // the default of Valida.
    Valida(*arquivo, "MURAVE_CONTASCORRENTES_13_2026_A.XSD");
}

// A cancel confirmed while the reinforcements run in month 13: their detail check is logged before the question,
// the month is neither read nor listed, and no later type runs.
TEST_F(ContasCorrentesEmpenho, ReinforcementsAskToCancelRightAfterTheirDetailCheck) {
    // The same balanced account as in the test before, so the detail check has something to log by
    // which its place in the order can be seen.
    Monta({Insere({1, "622130300", "2026-03-10", "100", "0"}),
           Insere({2, "622130300", "2026-04-10", "0", "100", "'16'", "'2026'", "'2026-04-10'"}), kFechamento});
    m->ComboMesIndex = 12;
    m->VERIFICA_DETALHAMENTO = true;
    Parte(3);
    // The request and its answer are both prepared before the run, because the question comes up
    // inside Gera and the test cannot act in between.
    m->PedeCancelamento();
    dialogos.Responde(ui::ResultadoModal::Sim);  // "Cancelar?"
    EXPECT_FALSE(Gera());
    EXPECT_EQ(dialogos.Ultimo().texto, "Cancelar?");
    // The heading is in the log although the run was cancelled, which shows that the check ran
    // before the question was asked.
    EXPECT_TRUE(NoMemo("ERRO TAG: (10)REFORCOEMPENHO "));
    // -1 means that the type has no row in the file list at all, which is different from a row
    // with an error status.
    EXPECT_EQ(Estado("(10)ReforçoEmpenho"), -1);
    EXPECT_EQ(Estado("(11)AnulaçãoEmpenho"), -1);
}

// The annulments ask first: a cancel confirmed before they start leaves no line of theirs, even with the closing
// months' detail check on, and no row in the file list.
TEST_F(ContasCorrentesEmpenho, AnnulmentsAskToCancelBeforeAnything) {
    // Again a zero balance made of two open commitments, 100 and -100. The check would have
    // something to report if it ran before the question.
    Monta({Insere({1, "622130900", "2026-03-10", "100", "0"}),
           Insere({2, "622130900", "2026-03-11", "0", "100", "'16'", "'2026'", "'2026-03-11'"})});
    m->VERIFICA_DETALHAMENTO = true;
    m->PedeCancelamento();
    dialogos.Responde(ui::ResultadoModal::Sim);  // "Cancelar?"
    // The generator is called directly for type 11. Through Gera with part 3, type 10 would meet
    // the cancel first and type 11 would never start.
    test::ContextoMarco marco;
    cco::TGeradorContasCorrentes g(*m, *dm, Opcoes());
    g.Gera(*cco::DescritorDoTipo(11), marco.ctx);
    EXPECT_EQ(dialogos.Ultimo().texto, "Cancelar?");
    // Neither the heading nor any detail line may be there. This is the reverse of type 10, which
    // logs its check and then asks.
    EXPECT_TRUE(ComecandoCom("ERRO TAG: (11)").empty());
    EXPECT_TRUE(ComecandoCom("CONTA CORRENTE: ").empty());
    EXPECT_EQ(Estado("(11)AnulaçãoEmpenho"), -1);
}

// More zero-balance accounts than one IN list may hold: the detail is still that of the zero-balance accounts only.
TEST_F(ContasCorrentesEmpenho, DetailCheckOverMoreAccountsThanOneListHolds) {
    // The block adds 1600 accounts, more than the 1500 values that Firebird traditionally takes in
    // one IN list. Their lines have no amounts, so they count as zero balances without giving
    // detail. Account 631300000 also comes to zero, by 100 against 100, and must be listed.
    // Account 631399999 has a balance of 5 and must not be. SET TERM changes the terminator so
    // that the semicolons inside the block do not end the statement early.
    Monta({R"(SET TERM ^ ;
EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN
  WHILE (I < 1600) DO BEGIN
    INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('6314' || LPAD(:I, 5, '0'), 0, 'C', 'N', 16);
    INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, CODLO, NDOC, ANO_DOC, DATA_XML)
      VALUES (10000 + :I, 0, 1, '6314' || LPAD(:I, 5, '0'), '2026-03-10', 4, 0, 0, '010203', '1', '2026', '2026-03-10');
    I = I + 1;
  END
END^
SET TERM ; ^)",
           "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('631399999', 0, 'C', 'N', 16);",
           Insere({1, "631300000", "2026-03-10", "100", "0"}),
           Insere({2, "631300000", "2026-04-10", "0", "100", "'16'", "'2026'", "'2026-04-10'"}),
           Insere({3, "631399999", "2026-04-10", "5", "0"}), kFechamento});
    m->ComboMesIndex = 12;
    m->VERIFICA_DETALHAMENTO = true;
    ASSERT_TRUE(Gera());
    const auto detalhes = ComecandoCom("CONTA CORRENTE: UG: ");
    // Exactly two lines: a search split into several lists must neither repeat a commitment nor
    // let in the account with the balance of 5. It is an ASSERT because both elements are read
    // next.
    ASSERT_EQ(detalhes.size(), 2u);
    EXPECT_NE(detalhes[0].find("CONTA CONTÁBIL: 631300000; EMPENHO: 15;"), std::string::npos);
    EXPECT_NE(detalhes[1].find("CONTA CONTÁBIL: 631300000; EMPENHO: 16;"), std::string::npos);
}

// Each type's own departures from the frame: the texts they log, what they stage and their status.
struct CasoDesvio {
    // Used as the test's name, under the same limits as in the other case list.
    const char* nome;
    int parte;
    std::vector<std::string> dados;
    // Each line is looked up by itself, so neither their order nor further lines in the log are
    // checked here.
    std::vector<std::string> linhas;  // lines the log must hold
    const char* tabela;
    const char* staged;               // row count of the table for March
    // The type's label in the file list, by which its status is read. It is spelled differently
    // from the label in the log lines.
    const char* rotuloArquivo;
    int estado;
    size_t caixas = 0;                // warning boxes "Existem lançamentos de restos a pagar ..."
};

class Desvios : public ContasCorrentesEmpenho, public ::testing::WithParamInterface<CasoDesvio> {};

TEST_P(Desvios, TypeSpecificFindings) {
    const auto& c = GetParam();
    Monta(c.dados);
    Parte(c.parte);
    // In these cases a finding never stops the run: the file must be made even when the type ends
    // with errors.
    ASSERT_TRUE(Gera());
    for (const auto& l : c.linhas) EXPECT_TRUE(NoMemo(l)) << l;
    // Counts March alone because a case may have stored an earlier month. AnulacaoTextoDoReforco
    // loads a February row, so its table holds two rows and the expected count is still 1.
    EXPECT_EQ(Um(std::string("SELECT COUNT(*) FROM ") + c.tabela + " WHERE MES = '03'"), c.staged);
    EXPECT_EQ(Estado(c.rotuloArquivo), c.estado);
    // Counts only the boxes about payables, by the start of their text, so another dialog in the
    // same run does not disturb the number.
    size_t caixas = 0;
    for (const auto& p : dialogos.Pedidos())
        if (p.texto.rfind("Existem lançamentos de restos a pagar", 0) == 0) {
            ++caixas;
            EXPECT_EQ(p.titulo, "Atenção");
        }
    EXPECT_EQ(caixas, c.caixas);
}

// One text for two places: the box shows it as it is, and the log has it with "ERRO: " in front.
const char* const kRestos =
    "Existem lançamentos de restos a pagar inscritos manualmente na abertura do diário, isso não é permitido! Verifique!";

// The types differ in what they do with a line that has no commitment number. Type 16 reports it
// and still stages it, so the count is 1. Type 15 reports it and leaves it out, so the count is 0.
// Type 14 leaves it out and opens a warning box: of its three lines, the empty and the NULL number
// give two boxes and only number 17 is staged. Missing court codes never drop the row: it is
// staged and the gap is logged.
INSTANTIATE_TEST_SUITE_P(
    Casos, Desvios,
    ::testing::Values(
        CasoDesvio{"PagamentoSemNumero", 4, {Insere({1, "631300000", "2026-03-10", "100", "0", "NULL"})},
                   {"ERRO TAG: (16)PAGAMENTOEMPENHO", "**Campo Número do Empenho (NDOC) não pode ser vazio",
                    "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: 7 -- GRUPO: 2 -- CONTROLE: 1"},
                   "ZMV_CCR_PAGEMPENHO", "1", "(16)PagamentoEmpenho", monthly::kEstadoErros},
        CasoDesvio{"CancelamentoSemUnidade", 4,
                   {"DELETE FROM TABORGAO", Insere({1, "632100000", "2026-03-10", "100", "0"})},
                   {"(17)CANCELAMENTORP - ERRO: CAMPO \"COD. MURAVE\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS "
                    "CLASSIFICAÇÕES INICIAIS!!!",
                    "**Campo Unidade Orçamentária (UO) não pode ser vazio"},
                   "ZMV_CCR_CANCELRP", "1", "(17)CancelamentoRP", monthly::kEstadoErros},
        CasoDesvio{"VencimentoSemNumero", 3,
                   {Insere({1, "631200000", "2026-03-10", "100", "0", "''"}),
                    Insere({2, "631200000", "2026-03-11", "100", "0", "NULL", "'2026'", "'2026-03-11'"}),
                    Insere({3, "631200000", "2026-03-12", "100", "0", "'17'", "'2026'", "'2026-03-12'"})},
                   {std::string("ERRO: ") + kRestos}, "ZMV_CCR_VENCIMENTOEMPENHO", "1", "(14)VencimentoEmpenho",
                   monthly::kEstadoErros, 2},
        CasoDesvio{"RestosSemNumero", 3, {Insere({1, "531100000", "2026-03-10", "0", "100", "NULL", "'2025'"})},
                   {"ERRO: (15)INSCRICAORPNAOPROCESSADO - LANÇAMENTO SEM NÚMERO DO EMPENHO (NDOC) NÃO INCLUÍDO NO XML "
                    ">= UG: 1, CONTA CONTABIL: 531100000, ANO EMPENHO: 2025, DATA: 10/03/2026!"},
                   "ZMV_CCR_RPNPROCESSADO", "0", "(15)InscricaoRPNaoProcessado", monthly::kEstadoErros},
        CasoDesvio{"AnulacaoTextoDoReforco", 3,
                   {Insere({1, "622130900", "2026-02-10", "100.01", "0", "'15'", "'2026'", "'2026-02-10'"}),
                    Insere({2, "622130900", "2026-03-05", "1", "0", "'15'", "'2026'", "'2026-02-10'"}),
                    Armazenado("ZMV_CCR_ANULACAOEMPENHO", "DATAEMISSAOANULACAO", "2026", "02", "622130900", "2026-02-10",
                               "100.00")},
                   {"ANULACAOEMPENHO(11): SALDO DO XML ANTERIOR (100.00) DIFERENTE DO SALDO DO DIÁRIO (100.01) PARA O "
                    "REFORÇO >= ORGÃO: 101, UO: 20, UE: 30, EMPENHO: 15, ANO EMPENHO: 2026, DATA: 2026-02-10, CONTA "
                    "CONTABIL: 622130900, ENTIDADE QVOR: 1!"},
                   "ZMV_CCR_ANULACAOEMPENHO", "1", "(11)AnulaçãoEmpenho", monthly::kEstadoErros},
        CasoDesvio{"ReforcoSemData", 3, {Insere({1, "622130300", "2026-03-10", "100", "0", "'15'", "'2026'", "NULL"})},
                   {"ERRO TAG: (10)REFORCOEMPENHO", "**Campo Data de Emissão (DATA_XML) não pode ser vazio"},
                   "ZMV_CCR_REFORCOEMPENHO", "1", "(10)ReforçoEmpenho", monthly::kEstadoErros},
        CasoDesvio{"AnulacaoSemUnidades", 3,
                   {"DELETE FROM TABORGAO", "DELETE FROM TABUNIDADE", Insere({1, "622130900", "2026-03-10", "100", "0"})},
                   {"(11)ANULAÇÃOEMPENHO - ERRO: CAMPO \"COD. MURAVE\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS "
                    "CLASSIFICAÇÕES INICIAIS!!!",
                    "(11)ANULAÇÃOEMPENHO - ERRO: CAMPO \"COD. MURAVE\" DA UNIDADE EXECUTORA NÃO INFORMADO NAS "
                    "CLASSIFICAÇÕES INICIAIS!!!",
                    "**Campo Unidade Orçamentária (UO) não pode ser vazio", "**Campo Unidade Executora (UE) não pode ser vazio"},
                   "ZMV_CCR_ANULACAOEMPENHO", "1", "(11)AnulaçãoEmpenho", monthly::kEstadoErros},
        CasoDesvio{"ReforcoSemCodigoDaEntidade", 3,
                   {"UPDATE TABEMPRESA SET CODMURAVE = NULL WHERE EMPRESA = 1",
                    Insere({1, "622130300", "2026-03-10", "100", "0"})},
                   {"(10)REFORÇOEMPENHO - ERRO: CAMPO \"COD. MURAVE\" DA ENTIDADE 1 NÃO INFORMADO NAS CLASSIFICAÇÕES "
                    "INICIAIS!!!",
                    "**Campo Orgão (UG) não pode ser vazio"},
                   "ZMV_CCR_REFORCOEMPENHO", "1", "(10)ReforçoEmpenho", monthly::kEstadoErros},
        CasoDesvio{"AnulacaoSemAno", 3, {Insere({1, "622130900", "2026-03-10", "100", "0", "'15'", "NULL"})},
                   {"ERRO TAG: (11)ANULACAOEMPENHO", "**Campo Ano do Empenho (ANO_DOC) não pode ser vazio"},
                   "ZMV_CCR_ANULACAOEMPENHO", "1", "(11)AnulaçãoEmpenho", monthly::kEstadoErros},
        // a number of blanks is an empty key the listing (null only) cannot find: that finding alone is dropped
        CasoDesvio{"ReforcoNumeroEmBranco", 3, {Insere({1, "622130300", "2026-03-10", "100", "0", "'   '"})}, {},
                   "ZMV_CCR_REFORCOEMPENHO", "1", "(10)ReforçoEmpenho", monthly::kEstadoGerado},
        CasoDesvio{"ReforcoInvertido", 3, {Insere({1, "622130300", "2026-03-10", "0", "40"})},
                   {"REFORCOEMPENHO(10): REFORÇO >= ORGÃO: 101, UO: 20, UE: 30, EMPENHO: 15, ANO EMPENHO: 2026, DATA: "
                    "2026-03-10, CONTA CONTABIL: 622130300, ENTIDADE QVOR: 1 COM SALDO FINAL DE 40.00 INVERTIDO EM "
                    "RELAÇÃO A SUA NATUREZA!",
                    std::string(101, '*')},
                   "ZMV_CCR_REFORCOEMPENHO", "1", "(10)ReforçoEmpenho", monthly::kEstadoErros}),
    [](const auto& info) { return std::string(info.param.nome); });

// An inverted final balance is a finding from the fiscal year 2014 on, never before it.
TEST_F(ContasCorrentesEmpenho, InvertedBalanceCountsFrom2014) {
    // The same data is run for the last year without the rule and the first year with it. A debit
    // of 40 on an account of credit nature is an inverted balance in both.
    for (const std::string ano : {"2013", "2014"}) {
        SCOPED_TRACE(ano);
        // Each pass builds a new installation and sets its fiscal year in MEXER, so the diary
        // dates and the commitment year must follow the same value. The temporary strings behind
        // the c_str() calls live until the whole statement ends, by which time Insere has copied
        // them.
        Monta({"UPDATE CADCLI SET MEXER = '" + ano + "'",
               Insere({1, "622130300", (ano + "-03-10").c_str(), "0", "40", "'15'", ("'" + ano + "'").c_str(),
                       ("'" + ano + "-03-10'").c_str()})});
        Parte(3);
        ASSERT_TRUE(Gera());
        // The start of the label is enough here, since the line has only to be present or absent.
        // Its full text is checked by the ReforcoInvertido case.
        EXPECT_EQ(ComecandoCom("REFORCOEMPENHO(10): REFORÇO >= ").size(), ano == "2014" ? 1u : 0u);
        EXPECT_EQ(Estado("(10)ReforçoEmpenho"), ano == "2014" ? monthly::kEstadoErros : monthly::kEstadoGerado);
        // The installation is taken down by hand so that the next pass can set up its own, and the
        // presenter is released first. GoogleTest calls TearDown once more after the last pass, so
        // it must bear being called on a fixture that is already down.
        apresentador.reset();
        TearDown();
    }
}

// The payables record's entity, checked on a month read without the entity condition: codes compare as numbers.
TEST_F(ContasCorrentesEmpenho, PayablesEntityCheckComparesCodesAsNumbers) {
    // Two payables at the same location, one in entity 2 and one in entity 1. Only the first is
    // foreign to the run's entity and may give a line.
    Monta({Insere({1, "531100000", "2026-03-10", "0", "100", "'15'", "'2025'", "'2026-03-10'", "'20'", 4, 2}),
           Insere({2, "531100000", "2026-03-10", "0", "100", "'16'", "'2025'", "'2026-03-10'", "'20'", 4, 1})});
    // Insere writes NULL as UE, so the code 30 that the expected message quotes is set here.
    Executa("UPDATE CONDIA_TCE SET UE = '30'");
    // Compared as text, "01" would differ from the diary's entity 1, and commitment 16 would be
    // reported too. The count of one line in both passes rules that out.
    for (const char* entidade : {"1", "01"}) {
        m->ENTIDADE = entidade;
        test::ContextoMarco marco;
        // The log keeps growing over the passes. Remembering its size lets the search see only
        // what this pass added.
        const size_t desde = Memo().size();
        cco::TGeradorContasCorrentes g(*m, *dm, Opcoes());
        g.Gera(*cco::DescritorDoTipo(15), marco.ctx);
        const auto erros = ComecandoCom("ERRO:InscricaoRPNaoProcessado", desde);
        ASSERT_EQ(erros.size(), 1u) << entidade;
        EXPECT_EQ(erros[0], "ERRO:InscricaoRPNaoProcessado - MÓDULO CONTAS -  CODIGO LOCAL 20  30  DO EMPENHO DE RESTOS A "
                            "PAGAR NUMERO 15 DE 2025 NÃO PERTENCE A ENTIDADE 2 DEFINIDA NA FICHA DE RESTOS A PAGAR EM QUE O "
                            "EMPENHO ESTÁ LANÇADO!");
    }
}

// The payables record's entity is checked only in an isolated package whose entity is reported under its ledger
// code: in a joint package (type 1) and under the court code (the month's entity column then holds "101") the
// rows of another entity, or of the run's entity under its court code, give no line.
TEST_F(ContasCorrentesEmpenho, PayablesEntityCheckOnlyInAnIsolatedPackageByLedgerCode) {
    Monta({Insere({1, "531100000", "2026-03-10", "0", "100", "'15'", "'2025'", "'2026-03-10'", "'20'", 4, 2}),
           Insere({2, "531100000", "2026-03-10", "0", "100", "'16'", "'2025'", "'2026-03-10'", "'20'", 4, 1})});
    // One combination of package type and entity code, with the number of lines it must give.
    struct Caso {
        int comboTipo;
        bool codigoTribunal;
        size_t linhas;
    };
    // The first case is the control: an isolated package under the ledger code gives the one line
    // for entity 2. Each of the other two changes a single setting and must give none, so the
    // silence can be traced to that setting.
    for (const Caso& c : {Caso{0, false, 1}, Caso{1, false, 0}, Caso{0, true, 0}}) {
        m->ComboTipoIndex = c.comboTipo;
        m->GERA_CODIGO_MURAVE = c.codigoTribunal;
        test::ContextoMarco marco;
        // The context decides which code the month query puts in the entity column. It must agree
        // with GERA_CODIGO_MURAVE, so both are set from the same flag.
        marco.ctx.entidade = c.codigoTribunal ? cco::ExpressaoEntidade::CodigoTribunal : cco::ExpressaoEntidade::UG;
        const size_t desde = Memo().size();
        cco::TGeradorContasCorrentes g(*m, *dm, Opcoes());
        g.Gera(*cco::DescritorDoTipo(15), marco.ctx);
        EXPECT_EQ(ComecandoCom("ERRO:InscricaoRPNaoProcessado", desde).size(), c.linhas)
            << c.comboTipo << " " << c.codigoTribunal;
    }
}

// Under the court code the month's entity column holds the entity's court code: one made of blanks is a missing
// code, and its line shows the column as read.
TEST_F(ContasCorrentesEmpenho, MissingEntityCourtCodeLineShowsTheEntityColumnAsRead) {
    // Entity 2 gets a code of two blanks, which is not NULL. A check for NULL alone would take it
    // for a valid code.
    Monta({"UPDATE TABEMPRESA SET CODMURAVE = '  ' WHERE EMPRESA = 2",
           Insere({1, "631300000", "2026-03-10", "5", "0", "'15'", "'2026'", "'2026-03-10'", "NULL", 4, 2})});
    m->GERA_CODIGO_MURAVE = true;
    test::ContextoMarco marco;
    // With this expression the entity column holds the court code itself, here the two blanks, and
    // not the number 2.
    marco.ctx.entidade = cco::ExpressaoEntidade::CodigoTribunal;
    cco::TGeradorContasCorrentes g(*m, *dm, Opcoes());
    g.Gera(*cco::DescritorDoTipo(16), marco.ctx);
    // The four spaces after ENTIDADE are intended: the two blanks of the code between the two
    // separating spaces. Trimming the value in the message would break this comparison.
    EXPECT_EQ(ComecandoCom("(16)PAGAMENTOEMPENHO - ERRO: CAMPO \"COD. MURAVE\" DA ENTIDADE"),
              std::vector<std::string>{"(16)PAGAMENTOEMPENHO - ERRO: CAMPO \"COD. MURAVE\" DA ENTIDADE    NÃO INFORMADO NAS "
                                       "CLASSIFICAÇÕES INICIAIS!!!"});
    EXPECT_EQ(Estado("(16)PagamentoEmpenho"), monthly::kEstadoErros);
}

// An earlier run's March rows stay as they were after a confirmed cancel, a court code that is not a number
// and a failed insert; the last two log an "ERRO: " line.
TEST_F(ContasCorrentesEmpenho, NothingIsLostWhenTheMonthCannotBeRebuilt) {
    // The constraint gives the test a way to make an insert fail on demand. Commitment 15 passes
    // it now, and number 99 will be refused by the database later on.
    Monta({Insere({1, "631300000", "2026-03-10", "100"}),
           "ALTER TABLE ZMV_CCR_PAGEMPENHO ADD CONSTRAINT CK_TESTE_NUMERO CHECK (NUMEROEMPENHO <> '99')"});
    ASSERT_TRUE(Gera());
    // The state that all three failures below must leave as it is. It is required to hold one row,
    // so that comparing it with an empty table cannot succeed by chance.
    const auto antes = Linhas("ZMV_CCR_PAGEMPENHO");
    ASSERT_EQ(antes.size(), 1u);
    // A second commitment is added after the first run. A rebuilt month would have two rows, so an
    // unchanged table shows that the failed run left nothing of its own behind.
    Executa(Insere({2, "631300000", "2026-03-11", "7", "0", "'18'", "'2026'", "'2026-03-11'"}));

    m->PedeCancelamento();
    dialogos.Responde(ui::ResultadoModal::Sim);  // "Cancelar?"
    EXPECT_FALSE(Gera());
    EXPECT_EQ(dialogos.Ultimo().texto, "Cancelar?");
    EXPECT_EQ(Linhas("ZMV_CCR_PAGEMPENHO"), antes);
    // Set back by hand before the next runs, which have to fail for their own reasons and not
    // through the cancel confirmed above.
    m->BtnGerarTag = 0;

    // UO is given directly, so it is not derived from CODLO, and X cannot be read as a number. The
    // run ends without a file and names the value in the log.
    Executa("UPDATE CONDIA_TCE SET UO = 'X' WHERE PK_CONDIA_TCE = 2");
    size_t desde = Memo().size();
    EXPECT_FALSE(Gera());
    EXPECT_EQ(ComecandoCom("ERRO: 'X'", desde).size(), 1u);
    EXPECT_EQ(Linhas("ZMV_CCR_PAGEMPENHO"), antes);

    // With UO NULL again the court code comes from CODLO, so the line is valid up to the insert,
    // where number 99 meets the constraint.
    Executa("UPDATE CONDIA_TCE SET UO = NULL, NDOC = '99' WHERE PK_CONDIA_TCE = 2");
    desde = Memo().size();
    // Forgets the cancel question from before. Otherwise the first request read below would be
    // that one and not the save error.
    dialogos.Limpa();
    Gera();
    EXPECT_FALSE(ComecandoCom("ERRO: ", desde).empty());
    EXPECT_EQ(dialogos.Pedidos().at(0).texto.rfind("Erro ao tentar salvar o registro!!!", 0), 0u);
    EXPECT_EQ(Estado("(16)PagamentoEmpenho"), monthly::kEstadoErros);
    // A re-run replaces the month's rows, so a failed insert must also undo whatever had already
    // been removed for the rebuild.
    EXPECT_EQ(Linhas("ZMV_CCR_PAGEMPENHO"), antes);
}

// One month of each type on one fixture: an inverted balance, a stored balance that differs, an opening balance
// found in no stored month (its number with a leading blank, kept as read), a location without court codes, an
// entity without one, an empty date, a number that is empty or made of blanks, an earlier commitment year, and a
// diary line of an account of the type that the chart's description does not name. What the type logs, in order
// (blank lines and rules left out), and what it stages, in the order of the month query (commitment year, then
// number).
struct CasoAchados {
    // Picks the descriptor and also forms the account numbers, so each type works on accounts of
    // its own.
    int tipo;
    const char* tabela;
    // Each table names its date column differently. The name is used both to store the February
    // row and to read the staged rows back.
    const char* colunaData;
    // The whole filtered log in order, so a line too many or in the wrong place fails as well.
    std::vector<std::string> linhas;
    std::vector<std::string> estagiadas;  // ORGAO|UO|UE|NUMEROEMPENHO|ANOEMPENHO|date|CONTACONTABIL|SALDOFINAL|NATFINAL
    size_t caixas = 0;
};

class AchadosDoTipo : public ContasCorrentesEmpenho, public ::testing::WithParamInterface<CasoAchados> {};

// All types get the same twelve diary lines, so whatever differs between the expected results
// comes from the type and not from the data.
TEST_P(AchadosDoTipo, FindingsAndStagedRowsOfOneMonth) {
    const auto& c = GetParam();
    // For type 16 these are 9160000000 and 9162222222. The first has the type in its chart
    // description, the second only in its TAG.
    const std::string t = std::to_string(c.tipo), x = "9" + t + "0000000", z = "9" + t + "2222222";
    // Mind the order: the lambda takes dataXml before ano, while Linha has ano first, and the call
    // below swaps them back.
    auto linha = [&](int pk, const std::string& conta, const char* datae, const char* credi, const char* debit,
                     const char* ndoc, const char* dataXml, const char* ano = "'2026'", int ug = 1) {
        return Insere({pk, conta.c_str(), datae, credi, debit, ndoc, ano, dataXml, "NULL", 4, ug});
    };
    Monta({"DELETE FROM CONPLA_TCE",
           "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG, ESPECIFIC) VALUES ('" + x + "', 0, 'C', 'N', " +
               t + ", 'CC (" + t + ")')",
           "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('" + z + "', 0, 'C', 'S', " + t + ")",
           linha(1, x, "2026-03-10", "0", "40", "'1'", "'2026-03-10'"),
           linha(2, x, "2026-02-10", "100.01", "0", "'15'", "'2026-02-10'"),
           linha(3, x, "2026-03-10", "1", "0", "'15'", "'2026-02-10'"),
           linha(4, x, "2026-02-10", "100.5", "0", "' 3'", "'2026-02-11'"),
           linha(5, x, "2026-03-10", "1", "0", "' 3'", "'2026-02-11'"),
           linha(6, x, "2026-03-10", "5", "0", "'4'", "'2026-03-12'"),
           linha(7, x, "2026-03-10", "6", "0", "'5'", "'2026-03-13'", "'2026'", 3),
           linha(8, x, "2026-03-10", "7", "0", "'6'", "NULL"),
           linha(9, x, "2026-03-10", "8", "0", "NULL", "'2026-03-14'"),
           linha(10, x, "2026-03-10", "9", "0", "'  '", "'2026-03-16'"),
           linha(11, x, "2026-03-10", "10", "0", "'9'", "'2026-03-17'", "'2025'"),
           linha(12, z, "2026-03-10", "11", "0", "'7'", "NULL"),
           "UPDATE CONDIA_TCE SET CODLO = '019999' WHERE PK_CONDIA_TCE = 6",
           ::Armazenado(c.tabela, c.colunaData, "2026", "02", x.c_str(), "2026-02-10", "100.00")});
    m->verificasaldo = true;
    test::ContextoMarco marco;  // no entity condition: the entity without a court code is read too
    cco::TGeradorContasCorrentes g(*m, *dm, Opcoes());
    g.Gera(*cco::DescritorDoTipo(c.tipo), marco.ctx);
    std::vector<std::string> linhas;
    // Lines made up solely of "=" or "-" are dropped, but the row of asterisks passes this filter
    // and therefore stands in the expected lists.
    for (const auto& l : Memo())
        if (!l.empty() && l.find_first_not_of("=-") != std::string::npos && l.rfind("HISTÓRICO: ", 0) != 0)
            linhas.push_back(l);
    EXPECT_EQ(linhas, c.linhas);
    // Reading by key gives the order of insertion, so this also checks the order in which the
    // month query delivered the rows. Restricting it to March leaves out the February row stored
    // above.
    EXPECT_EQ(Todas(std::string("SELECT ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, ") + c.colunaData +
                    ", CONTACONTABIL, SALDOFINAL, NATFINAL FROM " + c.tabela + " WHERE MES = '03' ORDER BY PK_" + c.tabela),
              c.estagiadas);
    EXPECT_EQ(Estado(cco::DescritorDoTipo(c.tipo)->rotuloArquivo), monthly::kEstadoErros);
    // Every dialog counts, of whatever text, so an unexpected question or error box fails the
    // case.
    EXPECT_EQ(dialogos.Pedidos().size(), c.caixas);
}

// The court-code lines of a type's caption (the location without codes, then the entity 3 without one), the
// key-gap listing with the type's date caption (the account the chart's description does not name is listed by
// the types that choose their accounts by tag), and the rows of the account "9<type>0000000" (and "9<type>2222222").
std::vector<std::string> Codigos(const std::string& rotulo) {
    const std::string c = rotulo + " - ERRO: CAMPO \"COD. MURAVE\" DA ";
    return {c + "UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!",
            c + "UNIDADE EXECUTORA NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!"};
}
// Kept apart from Codigos because type 15 logs its entity check between the two.
std::string Entidade3(const std::string& rotulo) {
    return rotulo + " - ERRO: CAMPO \"COD. MURAVE\" DA ENTIDADE 3 NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!";
}
std::vector<std::string> Listagem(const std::string& rotulo, const std::string& data, bool porTag) {
    const std::string l = "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: 7 -- GRUPO: 2 -- CONTROLE: ";
    const std::string d = "**Campo Data de " + data + " (DATA_XML) não pode ser vazio";
    std::vector<std::string> r{"ERRO TAG: " + rotulo,
                               l + "6", "**Campo Unidade Orçamentária (UO) não pode ser vazio",
                               "**Campo Unidade Executora (UE) não pode ser vazio",
                               l + "7", "**Campo Orgão (UG) não pode ser vazio",
                               l + "8", d,
                               l + "9", "**Campo Número do Empenho (NDOC) não pode ser vazio"};
    if (porTag) r.insert(r.end(), {l + "12", d});
    return r;
}
// Joins the parts in the order given, which must be the order of the log. Sharing the common
// blocks leaves each case to spell out only its type's own texts.
std::vector<std::string> Junta(std::vector<std::vector<std::string>> partes) {
    std::vector<std::string> r;
    for (auto& p : partes) r.insert(r.end(), p.begin(), p.end());
    return r;
}
std::vector<std::string> Estagiadas(int tipo, bool semNumero) {
    const std::string x = "9" + std::to_string(tipo) + "0000000", z = "9" + std::to_string(tipo) + "2222222";
    std::vector<std::string> r{"101|20|30|9|2025|2026-03-17|" + x + "|10|C"};
    // The line with a NULL number is staged by types 16 and 17 and left out by types 14 and 15.
    // The line with a blank number below is staged by all four, with its number stored as NULL.
    if (semNumero) r.push_back("101|20|30|<nulo>|2026|2026-03-14|" + x + "|8|C");
    // Numbers sort as text, after the missing ones: " 3" comes first through its leading blank,
    // and 15 stands before 4. The commitment of 2025 precedes them all because the year is
    // compared first.
    r.insert(r.end(), {"101|20|30|<nulo>|2026|2026-03-16|" + x + "|9|C", "101|20|30| 3|2026|2026-02-11|" + x + "|101.5|C",
                       "101|20|30|1|2026|2026-03-10|" + x + "|40|D", "101|20|30|15|2026|2026-02-10|" + x + "|101.01|C",
                       "101|<nulo>|<nulo>|4|2026|2026-03-12|" + x + "|5|C", "<nulo>|20|30|5|2026|2026-03-13|" + x + "|6|C",
                       "101|20|30|6|2026|<nulo>|" + x + "|7|C", "101|20|30|7|2026|<nulo>|" + z + "|11|C"});
    return r;
}
const std::string kAsteriscos(101, '*');

// The opening lines follow the query's order: missing numbers, then " 3", 1 and 15, followed by
// the missing codes and the listing. Type 14 writes its compared balances as 100 and 100.5 but its
// inverted balance as 40.00, opens the one warning box for the NULL number, and adds a hint on
// where to correct the balances. Type 15 alone reports that the commitment of entity 3 does not
// belong to that entity.
INSTANTIATE_TEST_SUITE_P(
    Casos, AchadosDoTipo,
    ::testing::Values(
        CasoAchados{14, "ZMV_CCR_VENCIMENTOEMPENHO", "DATAVENCIMENTO",
                    Junta({{std::string("ERRO: ") + kRestos,
                            "VENCIMENTOEMPENHO (14): VENCIMENTO DO EMPENHO N.º  3/2026 ORGÃO:101 UO:20 UE:30 VENCIMENTO "
                            "2026-02-11 COM SALDO: 100.5 E NÃO ENCONTRANDO NO XML ANTERIOR!",
                            "VENCIMENTOEMPENHO (14): VENCIMENTO DO EMPENHO N.º 1/2026 CONTA CONTÁBIL: 9140000000 ORGÃO:101 "
                            "UO:20 UE:30 VENCIMENTO 2026-03-10 COM SALDO FINAL DE 40.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
                            "VENCIMENTOEMPENHO (14): SALDO DO XML ANTERIOR (100) DIFERENTE DO SALDO DO DIÁRIO (100.01) >= "
                            "EMPENHO N.º 15/2026 VENCIMENTO 2026-02-10!"},
                           Codigos("(14)VENCIMENTOEMPENHO"), {Entidade3("(14)VENCIMENTOEMPENHO")},
                           Listagem("(14)VENCIMENTOEMPENHO", "Vencimento", false),
                           {"ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE "
                            "SALDOS <VENCIMENTO DE EMPENHO>\" E EFETUE OS DEVIDOS ACERTOS",
                            kAsteriscos}}),
                    Estagiadas(14, false), 1},
        CasoAchados{15, "ZMV_CCR_RPNPROCESSADO", "DATAINSCRICAO",
                    Junta({{"ERRO: (15)INSCRICAORPNAOPROCESSADO - LANÇAMENTO SEM NÚMERO DO EMPENHO (NDOC) NÃO INCLUÍDO NO "
                            "XML >= UG: 1, CONTA CONTABIL: 9150000000, ANO EMPENHO: 2026, DATA: 14/03/2026!",
                            "INSCRICAORPNAOPROCESSADO(15): EMPENHO DE RESTOS >= NUMERO:  3/2026, ORGAO: 101, UO: 20, UE: 30, "
                            "DATA DE INSCRIÇÃO: 2026-02-11, CONTA CONTABIL: 9150000000, ENTIDADE QVOR: 1 COM SALDO DE 100.50 "
                            "E NÃO ENCONTRANDO NO XML ANTERIOR!",
                            "INSCRICAORPNAOPROCESSADO(15): EMPENHO DE RESTOS >= NUMERO: 1/2026, ORGAO: 101, UO: 20, UE: 30, "
                            "DATA DE INSCRIÇÃO: 2026-03-10, CONTA CONTABIL: 9150000000, ENTIDADE QVOR: 1 COM SALDO FINAL DE "
                            "40.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
                            "INSCRICAORPNAOPROCESSADO(15): SALDO DO XML ANTERIOR (100.00) DIFERENTE DO SALDO DO DIÁRIO "
                            "(100.01) PARA O EMPENHO DE RESTOS >= NUMERO: 15/2026, ORGAO: 101, UO: 20, UE: 30, DATA DE "
                            "INSCRIÇÃO: 2026-02-10, CONTA CONTABIL: 9150000000, ENTIDADE QVOR: 1!"},
                           Codigos("(15)INSCRICAORPNAOPROCESSADO"),
                           {"ERRO:InscricaoRPNaoProcessado - MÓDULO CONTAS -  CODIGO LOCAL 20  30  DO EMPENHO DE RESTOS A "
                            "PAGAR NUMERO 5 DE 2026 NÃO PERTENCE A ENTIDADE 3 DEFINIDA NA FICHA DE RESTOS A PAGAR EM QUE O "
                            "EMPENHO ESTÁ LANÇADO!",
                            Entidade3("(15)INSCRICAORPNAOPROCESSADO")},
                           Listagem("(15)INSCRICAORPNAOPROCESSADO", "Inscrição", true), {kAsteriscos}}),
                    Estagiadas(15, false)},
        CasoAchados{16, "ZMV_CCR_PAGEMPENHO", "DATAPAGAMENTO",
                    Junta({{"PAGAMENTOEMPENHO(16): EMPENHO >= NUMERO:  3/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DE PAGAMENTO: "
                            "2026-02-11, CONTA CONTABIL: 9160000000, ENTIDADE QVOR: 1 COM SALDO DE 100.50 E NÃO ENCONTRANDO "
                            "NO XML ANTERIOR!",
                            "PAGAMENTOEMPENHO(16): EMPENHO >= NUMERO: 1/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DE "
                            "PAGAMENTO: 2026-03-10, CONTA CONTABIL: 9160000000, ENTIDADE QVOR: 1 COM SALDO FINAL DE 40.00 "
                            "INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
                            "PAGAMENTOEMPENHO(16): SALDO DO XML ANTERIOR (100.00) DIFERENTE DO SALDO DO DIÁRIO (100.01) PARA "
                            "O EMPENHO >= NUMERO: 15/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DE PAGAMENTO: 2026-02-10, CONTA "
                            "CONTABIL: 9160000000, ENTIDADE QVOR: 1!"},
                           Codigos("(16)PAGAMENTOEMPENHO"), {Entidade3("(16)PAGAMENTOEMPENHO")},
                           Listagem("(16)PAGAMENTOEMPENHO", "Pagamento", true), {kAsteriscos}}),
                    Estagiadas(16, true)},
        CasoAchados{17, "ZMV_CCR_CANCELRP", "DATACANCELAMENTO",
                    Junta({{"CANCELAMENTORP(17): EMPENHO >= NUMERO:  3/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DE CANCELAMENTO: "
                            "2026-02-11, CONTA CONTABIL: 9170000000, ENTIDADE QVOR: 1 COM SALDO DE 100.50 E NÃO ENCONTRANDO "
                            "NO XML ANTERIOR!",
                            "CANCELAMENTORP(17): EMPENHO >= NUMERO: 1/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DE "
                            "CANCELAMENTO: 2026-03-10, CONTA CONTABIL: 9170000000, ENTIDADE QVOR: 1 COM SALDO FINAL DE 40.00 "
                            "INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
                            "CANCELAMENTORP(17): SALDO DO XML ANTERIOR (100.00) DIFERENTE DO SALDO DO DIÁRIO (100.01) PARA O "
                            "EMPENHO >= NUMERO: 15/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DE CANCELAMENTO: 2026-02-10, CONTA "
                            "CONTABIL: 9170000000, ENTIDADE QVOR: 1!"},
                           Codigos("(17)CANCELAMENTORP"), {Entidade3("(17)CANCELAMENTORP")},
                           Listagem("(17)CANCELAMENTORP", "Cancelamento", true), {kAsteriscos}}),
                    Estagiadas(17, true)}),
    [](const auto& info) { return "Tipo" + std::to_string(info.param.tipo); });

}  // namespace
