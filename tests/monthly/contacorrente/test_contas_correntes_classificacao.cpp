// The current accounts keyed by budget classification and revenue (types 9, 12, 18, 26 and 27) on a
// temporary installation: the commitment-issue part against the schema and the reference file, each
// type's keys, checks and messages, the two total checks, the amendment alert, and nothing lost when a
// diary value cannot be read.
#include <map>

#include "InstalacaoContasCorrentes.h"
#include "platform/db/Estatisticas.h"

using namespace qvor;

namespace {

// One diary line: the account, the date and the columns that differ from a complete commitment line of
// entity 1 in March (values as SQL literals).
std::string Diario(int pk, const std::string& balco, const std::string& data, std::map<std::string, std::string> v = {}) {
    // These defaults make a line that passes its checks, so a test names just the columns it is
    // about. The values are pasted into the statement as they stand: text carries its own quotes
    // ("'15'"), numbers go bare and a missing value is the word NULL. A new text default without
    // inner quotes would be read by the database as a name or a number.
    std::map<std::string, std::string> c{
        {"DB", "0"},           {"UG", "1"},           {"IE", "4"},
        {"CREDI", "0"},        {"DEBIT", "0"},        {"CODLO", "'010203'"},
        {"NDOC", "'15'"},      {"ANO_DOC", "'2026'"}, {"DATA_XML", "'2026-03-10'"},
        {"EVENTO", "'7'"},     {"GRUPO", "'2'"},      {"DISCRI", "'EMPENHO'"},
        {"CDFUNCAO", "'04'"},  {"CDSUBFUNCAO", "'122'"}, {"CDPROGRAMA", "'0001'"},
        {"CDPROJATIV", "'2001'"}, {"CDCATEC", "'3.3.90.30.00'"}, {"FONGRUPO", "'1'"},
        {"VINGRUPO", "'100'"}, {"VINCODIGO_DET", "'0001'"}, {"TPEM_NDOC", "'1'"},
        {"LICIT", "'6'"},      {"NUMLIC", "NULL"},    {"REGIMEDESPESA", "'1'"},
        {"FORN_TIPO", "'2'"},  {"FORN_IDENT", "'12345678901'"}, {"CONVENIO_TIPO", "NULL"},
        {"CONTRATO_TIPO", "NULL"}, {"GRUPO_DES", "'3'"}, {"MES", "'4'"},
        {"CODRE", "'1.1.1.2.50.0.1'"}, {"PROCESSO", "'77/2026'"}};
    // An entry of v replaces the default of the same column, and a column that has no default is
    // added. {{"LICIT", "'1'"}} therefore changes one value and leaves the rest of the line
    // complete.
    for (const auto& [k, x] : v) c[k] = x;
    // The account and the date are quoted here, unlike the map's values, so callers pass them
    // plain. pk serves as both key and sequence, which means it must be unique within one
    // installation; the cases that spoil a line later also find it by this number.
    std::string colunas = "PK_CONDIA_TCE, SEQUENCIA, BALCO, DATAE", valores = std::to_string(pk) + ", " +
                                                                             std::to_string(pk) + ", '" + balco + "', '" +
                                                                             data + "'";
    // Both lists grow in the same pass over the same map, so the n-th value belongs to the n-th
    // column whatever overrides were merged in.
    for (const auto& [k, x] : c) {
        colunas += ", " + k;
        valores += ", " + x;
    }
    // The statement is only built here. A caller hands it to Monta for the installation, or to
    // Executa when the line has to arrive after a first run.
    return "INSERT INTO CONDIA_TCE (" + colunas + ") VALUES (" + valores + ")";
}

// Charts an account in partition 0 under the given TAG, the number that ties it to one of the
// types tested here. The calls in these tests leave dc at "C", so the accounts have a credit
// nature: a credit of 100 is a normal balance, while a lone debit of 40 ends inverted and is
// reported as such.
std::string Conta(const char* balco, int tag, const char* dc = "C") {
    return std::string("INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('") + balco + "', 0, '" + dc +
           "', 'N', " + std::to_string(tag) + ")";
}

// Monta charts these five accounts for each installation, so a diary line on one of them reaches
// the type of its TAG without further setup. The part passed to Monta must hold that type: 2 for
// TAG 9, 3 for 12, 4 for 18, and 5 for both 26 and 27.
const char* const kEmissao = "622130100";    // TAG 9
const char* const kCronograma = "821140000";  // TAG 12
const char* const kArrecadacao = "621100000";  // TAG 18
const char* const kPreEmpenho = "622190000";  // TAG 26
const char* const kDotacao = "622120000";     // TAG 27

const std::vector<std::string> kPlano{
    "INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, PERMITE_RESTOS) VALUES ('3.3.90.30.00', 'SP', '2026', 'A', 'N')",
    "INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, PERMITE_RESTOS) VALUES ('3.1.90.11', 'SP', '2026', 'A', 'N')",
    "INSERT INTO TABCATEC (CATEC, UF, ANO, TIPO, PERMITE_RESTOS) VALUES ('3.1.90.00', 'SP', '2026', 'S', 'N')",
    "INSERT INTO TABRECEITA (CODRE, UF, ANO, TIPO, UTILIZA) VALUES ('1112500100', 'SP', '2026', 'A', 'S')"};

class ContasCorrentesClassificacao : public test::InstalacaoContasCorrentes {
protected:
    // Prepares the installation for one part of the package. Tests call it before touching m or
    // calling Gera; the loops that need several installations call it again after clearing the
    // fixture.
    void Monta(std::vector<std::string> extra, int parte) {
        // The accounts come first in the list and the test's own statements follow, so a statement
        // in extra can build on the charted accounts. The schedule test does so when it charts
        // 821140000 a second time in partition 1.
        std::vector<std::string> f{Conta(kEmissao, 9), Conta(kCronograma, 12), Conta(kArrecadacao, 18),
                                   Conta(kPreEmpenho, 26), Conta(kDotacao, 27)};
        f.insert(f.end(), extra.begin(), extra.end());
        InstalaComEntidades(f, kPlano, parte);
    }
    // Reads March's staged commitments as text, one string for a row, with "|" after each column
    // and "<nulo>" for a null, which keeps a null apart from an empty string. Ordering by the
    // primary key gives the order in which the rows were staged, so the comparison also pins that
    // order.
    std::vector<std::string> Emissao() {
        return Linhas("SELECT ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, "
                      "CODIGOAPLICACAO, NUMEROEMPENHO, ANOEMPENHO, TIPOEMPENHO, TIPOCONVENIO, TIPOCONTRATO, TIPOCREDOR, "
                      "NUMEROCREDOR, REGIMEDESPESA, DESPESACOMLICITACAO, NUMEROLICITACAO, DESPESASEMLICITACAO, "
                      "DATAEMISSAO, CONTACONTABIL, SALDOINICIAL, MOVIMENTOCREDITO, SALDOFINAL, NATFINAL "
                      "FROM ZMV_CCR_EMISSAOEMPENHO WHERE MES = '03' ORDER BY PK_ZMV_CCR_EMISSAOEMPENHO");
    }
};

// Parte 2: a commitment without a bid, one with a bid and no bid number, agreement and contract types from
// the diary or their defaults, a creditor of each identification, application codes of group 100 and 800;
// the staged rows, the file's name, its schema and the reference file.
TEST_F(ContasCorrentesClassificacao, CommitmentIssueIsStagedValidAndMatchesTheReferenceFile) {
    Monta({Diario(1, kEmissao, "2026-03-10", {{"CREDI", "100"}}),
           Diario(2, kEmissao, "2026-03-11",
                  {{"CREDI", "30.5"}, {"NDOC", "'16'"}, {"LICIT", "'1'"}, {"CONVENIO_TIPO", "'05'"},
                   {"CONTRATO_TIPO", "'01'"}, {"FORN_TIPO", "'1'"}, {"FORN_IDENT", "'12345678000195'"},
                   {"VINGRUPO", "'800'"}, {"FONGRUPO", "'110'"}, {"DATA_XML", "'2026-03-11'"}}),
           Diario(3, kEmissao, "2026-03-12",
                  {{"CREDI", "7"}, {"NDOC", "'17'"}, {"LICIT", "'2'"}, {"NUMLIC", "'12/2025'"}, {"FORN_TIPO", "'10'"},
                   {"FORN_IDENT", "'X1'"}, {"DATA_XML", "'2026-03-12'"}})},
          2);
    auto arquivo = Gera();
    // When no file comes back, the last log line is printed, as it is the likeliest to tell why.
    // The empty check keeps back() from being called on an empty vector.
    ASSERT_TRUE(arquivo) << (Memo().empty() ? "" : Memo().back());
    // The month keeps its cedilla in the generated name, while the reference file further down is
    // stored as "Marco". The two names are not interchangeable.
    EXPECT_EQ(arquivo->filename().string(), "BALANCETE-ISOLADO_2026_03_Março_CONTAS-CORRENTES_A.XML_Parte2");
    // in the month query's order, by bid code
    const std::vector<std::string> esperado{
        "101|20|30|04|122|0001|2001|33903000|110|8000001|16|2026|01|05|01|01|12345678000195|1|1|0/0000|<nulo>|"
        "2026-03-11|622130100|0|30.5|30.5|C|",
        "101|20|30|04|122|0001|2001|33903000|01|1000001|17|2026|01|00|99|10|X1|1|2|12/2025|<nulo>|2026-03-12|"
        "622130100|0|7|7|C|",
        "101|20|30|04|122|0001|2001|33903000|01|1000001|15|2026|01|00|99|02|12345678901|1|<nulo>|<nulo>|6|"
        "2026-03-10|622130100|0|100|100|C|"};
    // The rows come by bid code 1, 2, 6, hence commitments 16, 17, 15 although 15 was inserted
    // first. Codes are padded and joined on the way: source 1 becomes "01" and 110 stays "110";
    // group 800 with detail 0001 becomes "8000001"; 3.3.90.30.00 loses its dots. The missing bid
    // number of commitment 16 is staged as "0/0000", and a row without a bid holds nulls in both
    // bid columns and its code 6 in the last.
    EXPECT_EQ(Emissao(), esperado);
    // the missing bid number is the one finding: the listing names it
    EXPECT_EQ(ComecandoCom("**Campo ").size(), 1u);
    EXPECT_TRUE(NoMemo("**Campo Número da Licitação (NUMLIC) não pode ser vazio"));
    EXPECT_TRUE(NoMemo("ERRO TAG: (9)EMISSAOEMPENHO"));
    // A refused category or application group is logged with a word that begins "INVÁLID", so its
    // absence shows that the chart accepted the values of all three lines.
    for (const auto& l : Memo()) EXPECT_EQ(l.find("INVÁLID"), std::string::npos) << l;
    // A finding marks the type as having errors but does not stop the package: the file exists,
    // fits the schema and still holds the commitment with the missing number.
    EXPECT_EQ(Estado("(9)EmissãoEmpenho"), monthly::kEstadoErros);
    Valida(*arquivo);
    const std::string bytes = Le(*arquivo);
    EXPECT_NE(bytes.find("<DespesaSemLicitacao>6</DespesaSemLicitacao>"), std::string::npos);
    EXPECT_NE(bytes.find("<aux:NumeroLicitacao>0/0000</aux:NumeroLicitacao>"), std::string::npos);
    EXPECT_NE(bytes.find("<TipoContratacao>99</TipoContratacao>"), std::string::npos);
    // The default "00" is written with both digits, while a type read from the diary loses its
    // leading zero: "05" is staged and "5" is written. Both forms are asserted because one
    // formatting rule for the two would break one of them.
    EXPECT_NE(bytes.find("<TipoConvenio>00</TipoConvenio>"), std::string::npos);
    EXPECT_NE(bytes.find("<TipoConvenio>5</TipoConvenio>"), std::string::npos);
    EXPECT_NE(bytes.find("<gen:CPF Tipo=\"02\">"), std::string::npos);
    ComparaReferencia(*arquivo, "BALANCETE-ISOLADO_2026_03_Marco_CONTAS-CORRENTES_A_Parte2.XML");
    ASSERT_TRUE(Gera());  // a second run replaces the month
    // The same three rows, neither six nor none: the second run removes what the first one staged
    // for the month before it writes its own.
    EXPECT_EQ(Emissao(), esperado);
}

// A diary line dated 31 December with zero amounts, added by the tests that run month 13. It moves
// no balance, so the figures those tests expect come from their own lines alone. Key 999 keeps
// clear of the small keys given to Diario.
const std::string kFechamento =
    "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT) VALUES (999, 0, 1, '999', "
    "'2026-12-31', 34, 0, 0)";

// A row of an earlier month of the commitment-issue table, keyed as the default line (the commitment
// number and year given).
std::string EmissaoArmazenada(const char* numero, const char* ano, const char* saldo) {
    // Number and year are placed between quotes, the balance goes in as a bare number. Key -1
    // cannot meet a key counted upwards from zero. The two columns for a commitment with a bid are
    // not named in the insert, in line with a default diary line whose code 6 means no bid. If a
    // default of Diario changes, the matching value here must change too, or the stored row is no
    // longer found.
    return std::string(
               "INSERT INTO ZMV_CCR_EMISSAOEMPENHO (PK_ZMV_CCR_EMISSAOEMPENHO, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, "
               "EXERC, CODIGO, ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, "
               "CODIGOAPLICACAO, NUMEROEMPENHO, ANOEMPENHO, TIPOEMPENHO, TIPOCONVENIO, TIPOCONTRATO, TIPOCREDOR, "
               "NUMEROCREDOR, REGIMEDESPESA, DESPESASEMLICITACAO, DATAEMISSAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, "
               "MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (-1, 0, 1, 101, '02', '2026', 0, 101, "
               "20, 30, '04', '122', '0001', '2001', '33903000', '01', '1000001', '") +
           numero + "', '" + ano + "', '01', '00', '99', '02', '12345678901', '1', '6', '2026-03-10', '622130100', 0, "
           "'C', 0, 0, " + saldo + ", 'C')";
}

// Findings of the commitments issued: a category the chart refuses, the codes of groups 110 and 001, and
// a committed expense that the diary does not hold; the items are written all the same.
TEST_F(ContasCorrentesClassificacao, CommitmentIssueFindingsAndTheCommittedExpenseCheck) {
    Monta({Diario(1, kEmissao, "2026-03-10", {{"CREDI", "100"}, {"CDCATEC", "'3.3.90.30.01'"}}),
           Diario(2, kEmissao, "2026-03-10", {{"CREDI", "5"}, {"NDOC", "'16'"}, {"VINGRUPO", "'110'"}}),
           Diario(3, kEmissao, "2026-03-10", {{"CREDI", "6"}, {"NDOC", "'17'"}, {"VINGRUPO", "'001'"}}),
           "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (1, 0, 7, 1, 'N')",
           "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (2, 0, 8, 2, 'N')",
           "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (1, 0, 1, 7, '2026-03-05', 1234, 'OR')",
           "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, TPEM, REFORCO) "
           "VALUES (2, 0, 2, 7, '2026-03-05', 500, 'OR', 'S')",
           "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (3, 0, 3, 8, '2026-03-05', 9, 'OR')",
           "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT) "
           "VALUES (50, 0, 1, '522920101', '2026-03-05', 4, 0, 1200)"},
          2);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_TRUE(NoMemo("(9)EMISSÃOEMPENHO - ERRO: MÓDULO CONTAS-EMPENHO->(15) CATEGORIA->33903001 INVÁLIDA PARA MURAVE OU "
                       "NECESSÁRIO O DESDOBRO!)"));
    // Three ways to build the application code. Groups 100 and 110 are joined with detail 0001
    // into "1000001" and "1100001". Group 001 gives "1100000", although its line carries the same
    // detail 0001, so the detail is dropped there. The refused category 33903001 is staged like
    // the others.
    EXPECT_EQ(Linhas("SELECT NUMEROEMPENHO, CLASSIFICACAO, CODIGOAPLICACAO FROM ZMV_CCR_EMISSAOEMPENHO ORDER BY "
                     "NUMEROEMPENHO"),
              (std::vector<std::string>{"15|33903001|1000001|", "16|33903000|1100001|", "17|33903000|1100000|"}));
    const auto memo = Memo();
    // The message ends in a blank, which is part of the text being searched for. Without it
    // std::find reaches the end and the assertion after it fails.
    auto it = std::find(memo.begin(), memo.end(),
                        "Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no diário Razão. ");
    ASSERT_NE(it, memo.end());
    // Six lines after the message are copied, up to but not including it + 7, so at least seven
    // must remain from it onwards. Without this check a short log would make the copy read past
    // the end of the vector.
    ASSERT_GE(memo.end() - it, 7);
    EXPECT_EQ(std::vector<std::string>(it + 1, it + 7),
              (std::vector<std::string>{"Efetue novamente no diário razão os lançamentos de rotina do periodo ! ", "",
                                        "-----------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-------------",
                                        "MODULO CONTAS        =1,234.00", "MÓDULO DIÁRIO-MURAVE =1,200.00",
                                        std::string(71, '-')}));
    EXPECT_EQ(Estado("(9)EmissãoEmpenho"), monthly::kEstadoErros);
    const std::string bytes = Le(*arquivo);
    size_t itens = 0;
    // Counts opening tags. Restarting at p + 1 is enough to leave the current match, since the tag
    // cannot begin again inside itself.
    for (size_t p = bytes.find("<EmissaoEmpenho>"); p != std::string::npos; p = bytes.find("<EmissaoEmpenho>", p + 1)) ++itens;
    EXPECT_EQ(itens, 3u);
}

// The opening balance against the stored months: the stored row is found by its parts, never by their
// joined text; the bid number takes part in the key only on a row with a bid.
struct CasoEmissao {
    // The name becomes the suffix of the test's name, so it must be unique in the suite and
    // consist of characters googletest accepts there (letters and digits).
    const char* nome;
    std::vector<std::string> dados;
    std::vector<std::string> esperadas;  // the log lines that begin "EMISSAOEMPENHO(9)"
};

class EmissaoArmazenadaCasos : public ContasCorrentesClassificacao, public ::testing::WithParamInterface<CasoEmissao> {};

TEST_P(EmissaoArmazenadaCasos, OpeningBalanceIsComparedPartByPart) {
    Monta(GetParam().dados, 2);
    ASSERT_TRUE(Gera());
    // The whole list is compared, not just looked up. An empty expectation therefore means that no
    // such line may appear, and a second finding beside the expected one fails the case.
    EXPECT_EQ(ComecandoCom("EMISSAOEMPENHO(9)"), GetParam().esperadas);
}

// The description as the log prints it for a default line, spelling included. The bid code, the
// bid number and the expense regime are not in it, so two rows that differ only in their bid share
// this text. That is why the cases below tell them apart by the findings and not by the
// description.
const std::string kDescricaoEmissao =
    "ORGÃO: 101, UO: 20, UE: 30, FUNÇÃO: 04, SUBFUNÇÃO: 122, PROGRAMA: 0001, AÇÃO: 2001, CLASSIFICAÇÃO: 33903000, "
    "FONTE DE RECURSO: 01, CODIGO APLICACAÇÃO: 1000001, EMPENHO: 15, ANO EMPENHO: 2026, TIPO CREDOR: 02, NUMERO "
    "CREDOR: 12345678901, TIPO EMPENHO: 01, TIPO CONVÊNIO: 00, TIPO CONTRATO: 99, DATA EMPENHO: 2026-03-10, CONTA "
    "CONTABIL: 622130100, ENTIDADE QVOR: 1";
// February's credit is what March opens with, and March's line moves the same key by 1. The odd
// cent matters: against a stored 100.00 the difference is 0.01, which shows that the comparison is
// exact to the cent.
const std::string kFevereiro = Diario(1, kEmissao, "2026-02-10", {{"CREDI", "100.01"}});
const std::string kMarco = Diario(2, kEmissao, "2026-03-05", {{"CREDI", "1"}});
// Built from kDescricaoEmissao while the program starts. Within one source file such objects are
// initialized in the order they are defined, so this one has to stay below the description.
const std::string kNaoEncontrada =
    "EMISSAOEMPENHO(9): EMPENHO >= " + kDescricaoEmissao + " COM SALDO DE 100.01 E NÃO ENCONTRANDO NO XML ANTERIOR!";

// The last two cases store no February row. Without a bid, number 3/2026 in February and none in
// March are one key, so March opens at 100.01, and that balance is missing from the stored month.
// With bid code 1, numbers 3/2026 and 4/2026 are two keys: March's 4/2026 opens at zero and
// nothing is reported.
INSTANTIATE_TEST_SUITE_P(
    Casos, EmissaoArmazenadaCasos,
    ::testing::Values(
        CasoEmissao{"Diferente", {kFevereiro, kMarco, EmissaoArmazenada("15", "2026", "100.00")},
                    {"EMISSAOEMPENHO(9): SALDO DO XML ANTERIOR (100.00) DIFERENTE DO SALDO DO DIÁRIO (100.01) PARA O "
                     "EMPENHO >= " + kDescricaoEmissao + "!"}},
        CasoEmissao{"Igual", {kFevereiro, kMarco, EmissaoArmazenada("15", "2026", "100.01")}, {}},
        // "15.2026" and "" join to the text of "15" and "2026"
        CasoEmissao{"MesmoTextoJunto", {kFevereiro, kMarco, EmissaoArmazenada("15.2026", "", "100.01")}, {kNaoEncontrada}},
        CasoEmissao{"SemLicitacaoOutroNumero",
                    {Diario(1, kEmissao, "2026-02-10", {{"CREDI", "100.01"}, {"NUMLIC", "'3/2026'"}}), kMarco},
                    {kNaoEncontrada}},
        CasoEmissao{"ComLicitacaoOutroNumero",
                    {Diario(1, kEmissao, "2026-02-10", {{"CREDI", "100.01"}, {"LICIT", "'1'"}, {"NUMLIC", "'3/2026'"}}),
                     Diario(2, kEmissao, "2026-03-05", {{"CREDI", "1"}, {"LICIT", "'1'"}, {"NUMLIC", "'4/2026'"}})},
                    {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The bid of a commitment is written as staged: an empty bid code is a row without a bid (an empty
// DespesaSemLicitacao, no invented bid number), codes and numbers keep their blanks, and a negative type keeps
// two digits after its sign.
TEST_F(ContasCorrentesClassificacao, CommitmentIssueWritesItsBidAsStaged) {
    Monta({Diario(1, kEmissao, "2026-03-10", {{"CREDI", "1"}, {"NDOC", "'15'"}, {"LICIT", "NULL"}}),
           Diario(2, kEmissao, "2026-03-10", {{"CREDI", "1"}, {"NDOC", "'16'"}, {"LICIT", "' 5'"}}),
           Diario(3, kEmissao, "2026-03-10", {{"CREDI", "1"}, {"NDOC", "'17'"}, {"LICIT", "'1 '"}, {"NUMLIC", "'2/2026'"}}),
           Diario(4, kEmissao, "2026-03-10",
                  {{"CREDI", "1"}, {"NDOC", "'18'"}, {"LICIT", "'2'"}, {"NUMLIC", "'  '"}, {"FORN_TIPO", "'-5'"}}),
           Diario(5, kEmissao, "2026-03-10", {{"CREDI", "1"}, {"NDOC", "'19'"}, {"LICIT", "'9'"}})},
          2);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    // In commitment 15 the last column is an empty string and not a null. That difference decides
    // what is written: empty gives the element <DespesaSemLicitacao/>, whereas null there means
    // that the row has a bid.
    EXPECT_EQ(Linhas("SELECT NUMEROEMPENHO, TIPOCREDOR, DESPESACOMLICITACAO, NUMEROLICITACAO, DESPESASEMLICITACAO FROM "
                     "ZMV_CCR_EMISSAOEMPENHO ORDER BY NUMEROEMPENHO"),
              (std::vector<std::string>{"15|02|<nulo>|<nulo>||", "16|02|<nulo>|<nulo>| 5|", "17|02|1 |2/2026|<nulo>|",
                                        "18|-05|2|  |<nulo>|", "19|02|<nulo>|<nulo>|9|"}));
    const std::string bytes = Le(*arquivo);
    // Cuts one commitment out of the file: it finds the number, goes back to the nearest opening
    // tag before it and forward to the next closing tag. The closing tag itself is left out. An
    // empty string means that the number is not in the file. Checking single items is necessary
    // because the elements looked for occur in some commitments and must be absent from others.
    auto item = [&](const std::string& numero) {
        const size_t p = bytes.find("<gen:Numero>" + numero + "</gen:Numero>");
        if (p == std::string::npos) return std::string();
        const size_t i = bytes.rfind("<EmissaoEmpenho>", p), f = bytes.find("</EmissaoEmpenho>", p);
        return bytes.substr(i, f - i);
    };
    struct Caso {
        const char* numero;
        // tem holds fragments the item must contain, naoTem those it must not. They are plain
        // substrings, so "DespesaComLicitacao" without brackets rules out the opening and the
        // closing tag alike.
        std::vector<std::string> tem, naoTem;
    };
    const Caso casos[] = {
        {"15", {"<DespesaSemLicitacao/>"}, {"DespesaComLicitacao", "0/0000"}},
        {"16", {"<DespesaSemLicitacao> 5</DespesaSemLicitacao>"}, {"DespesaComLicitacao"}},
        {"17", {"<aux:CodigoComLicitacao>1 </aux:CodigoComLicitacao>", "<aux:NumeroLicitacao>2/2026</aux:NumeroLicitacao>"},
         {"DespesaSemLicitacao"}},
        {"18", {"<aux:NumeroLicitacao>  </aux:NumeroLicitacao>", "<gen:InscricaoGenerica Tipo=\"-05\">"}, {"0/0000"}},
        {"19", {"<DespesaSemLicitacao>9</DespesaSemLicitacao>"}, {"DespesaComLicitacao"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        const std::string t = item(c.numero);
        // An empty item would satisfy each "must not contain" check below, so a commitment missing
        // from the file has to stop the test here.
        ASSERT_FALSE(t.empty());
        for (const auto& s : c.tem) EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
        for (const auto& s : c.naoTem) EXPECT_EQ(t.find(s), std::string::npos) << s << "\n" << t;
    }
}

// The category of a commitment must be analytic: a synthetic one of the chart is refused (and still staged).
TEST_F(ContasCorrentesClassificacao, CommitmentIssueRefusesASyntheticCategory) {
    Monta({Diario(1, kEmissao, "2026-03-10", {{"CREDI", "1"}, {"CDCATEC", "'3.1.90.00'"}})}, 2);
    ASSERT_TRUE(Gera());
    // The number in brackets is the commitment (15, the default NDOC), followed by the category
    // without its dots. One line is expected for the one commitment.
    EXPECT_EQ(ComecandoCom("(9)EMISSÃOEMPENHO - ERRO: MÓDULO CONTAS-EMPENHO->"),
              std::vector<std::string>{"(9)EMISSÃOEMPENHO - ERRO: MÓDULO CONTAS-EMPENHO->(15) CATEGORIA->319000 INVÁLIDA "
                                       "PARA MURAVE OU NECESSÁRIO O DESDOBRO!)"});
    EXPECT_EQ(Um("SELECT CLASSIFICACAO FROM ZMV_CCR_EMISSAOEMPENHO"), "319000");
    EXPECT_EQ(Estado("(9)EmissãoEmpenho"), monthly::kEstadoErros);
}

// Two groups of the month that give one key (a commitment without a bid under two bid numbers) follow one
// another: the first takes the opening balance, the second opens at zero with its own movement.
TEST_F(ContasCorrentesClassificacao, RepeatedKeyTakesTheOpeningBalanceOnce) {
    // The month's query groups by bid number, so 'A' and 'B' come as two groups, while the key of
    // a commitment without a bid leaves the number out and is the same for both. February's 100
    // must enter once.
    Monta({Diario(1, kEmissao, "2026-02-10", {{"CREDI", "100"}}),
           Diario(2, kEmissao, "2026-03-10", {{"CREDI", "1"}, {"NUMLIC", "'A'"}}),
           Diario(3, kEmissao, "2026-03-11", {{"CREDI", "2"}, {"NUMLIC", "'B'"}})},
          2);
    ASSERT_TRUE(Gera());
    // The first row runs 100 + 1 = 101 and the second 0 + 2 = 2, together 103. Had both taken the
    // opening balance, the closing balances would add up to 203 and the entity's total would be
    // 100 too high.
    EXPECT_EQ(Linhas("SELECT SALDOINICIAL, MOVIMENTOCREDITO, SALDOFINAL FROM ZMV_CCR_EMISSAOEMPENHO WHERE MES = '03' "
                     "ORDER BY PK_ZMV_CCR_EMISSAOEMPENHO"),
              (std::vector<std::string>{"100|1|101|", "0|2|2|"}));
}

// Month 13: a TAG 9 account whose balance is zero while its commitments are not; the detail lines come in the
// order of the commitment number, whatever their bid codes.
TEST_F(ContasCorrentesClassificacao, ThirteenthMonthListsTheCommitmentsIssuedOfAZeroBalanceAccount) {
    // A credit of 100 on commitment 20 and a debit of 100 on commitment 10 cancel out on the
    // account, yet each commitment keeps a balance. Commitment 20 is inserted first and has the
    // lower bid code (1 against 6), so a listing ordered by insertion or by bid code would show it
    // first; the expected order is 10, then 20.
    Monta({Diario(1, kEmissao, "2026-03-10", {{"CREDI", "100"}, {"NDOC", "'20'"}, {"LICIT", "'1'"}, {"NUMLIC", "'4/2026'"}}),
           Diario(2, kEmissao, "2026-04-10", {{"DEBIT", "100"}, {"NDOC", "'10'"}, {"CONVENIO_TIPO", "'05'"}}), kFechamento},
          2);
    // The index counts from zero: 0 is January, 2 is March and 12 is month 13. It has to be set
    // between Monta and Gera, as does the switch below, which turns on the listing by detail.
    m->ComboMesIndex = 12;
    m->VERIFICA_DETALHAMENTO = true;
    ASSERT_TRUE(Gera());
    const auto memo = Memo();
    // The trailing blank tells this heading from that of the key-gap listing, "ERRO TAG:
    // (9)EMISSAOEMPENHO", which the first commitment test looks for. std::find compares whole
    // lines, so dropping the blank would search for the other listing.
    auto it = std::find(memo.begin(), memo.end(), "ERRO TAG: (9)EMISSAOEMPENHO ");
    ASSERT_NE(it, memo.end());
    ASSERT_GE(memo.end() - it, 8);
    EXPECT_EQ(it[-1], std::string(97, '='));
    EXPECT_EQ(it[-2], "");
    // The balances are debit minus credit: the debit of commitment 10 prints 100.00 and the credit
    // of commitment 20 prints -100.00. The detail shows the diary's own values, so the category
    // keeps its dots, the source is "1" and the date is written day first, unlike the staged row.
    // The "\r" marks sit inside a single log line and do not divide it.
    EXPECT_EQ(std::vector<std::string>(it + 1, it + 8),
              (std::vector<std::string>{
                  "OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS ", "",
                  "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 622130100; EMPENHO: 10; ANO: 2026; TIPO EMP.: 1; LICIT: 6; "
                  "NUMLIC: ; REGIME: 1; TIPO FORNEC: 2; FORNECEDOR: 12345678901; ORGÃO: 101; UO: 20; UE: 30; FUNÇÃO: 04; "
                  "SUBFUNÇÃO: 122; PROGRAMA: 0001; PROJATIV: 2001; CATEC: 3.3.90.30.00; TIPO CONVÊNIO: 05; TIPO "
                  "CONTRATO: 99; FONTE: 1; VINCULO: 100.0001; DATA: 10/03/2026 == SALDO: 100.00",
                  "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 622130100; EMPENHO: 20; ANO: 2026; TIPO EMP.: 1; LICIT: 1; "
                  "NUMLIC: 4/2026; REGIME: 1; TIPO FORNEC: 2; FORNECEDOR: 12345678901; ORGÃO: 101; UO: 20; UE: 30; "
                  "FUNÇÃO: 04; SUBFUNÇÃO: 122; PROGRAMA: 0001; PROJATIV: 2001; CATEC: 3.3.90.30.00; TIPO CONVÊNIO: 00; "
                  "TIPO CONTRATO: 99; FONTE: 1; VINCULO: 100.0001; DATA: 10/03/2026 == SALDO: -100.00",
                  "",
                  "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO MURAVE, CLIQUE NO MENU \"LANÇAMENTO FINAL\", \rEM SEGUIDA NA OPÇÃO "
                  "\"AJUSTE DE DETALHAMENTO NO 13º <TODOS>\" \rE EFETUE OS ACERTOS",
                  std::string(97, '=')}));
    EXPECT_EQ(Estado("(9)EmissãoEmpenho"), monthly::kEstadoErros);
}

// The disbursement schedule without the client's switch: the application code is neither read nor
// written, so lines differing only in it make one row; the month is the schedule's; the chart is matched
// on the partition too, so an account charted in two partitions is read once.
TEST_F(ContasCorrentesClassificacao, ScheduleWithoutTheSwitchSumsTheApplicationCodes) {
    // The two lines differ in group alone (100 and 800), so they fall into one row of 10 + 5 = 15.
    // The block drops the chart's primary key before the same account is inserted for partition 1;
    // it looks the constraint's name up in the system tables. SET TERM is there because the block
    // contains semicolons of its own. If the chart were joined on the account without the
    // partition, each line would count twice and the row would show 30.
    Monta({Diario(1, kCronograma, "2026-03-10", {{"CREDI", "10"}}),
           Diario(2, kCronograma, "2026-03-11", {{"CREDI", "5"}, {"VINGRUPO", "'800'"}}),
           R"(SET TERM ^ ;
EXECUTE BLOCK AS DECLARE C VARCHAR(63); BEGIN
  SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS
    WHERE RDB$RELATION_NAME = 'CONPLA_TCE' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' INTO :C;
  EXECUTE STATEMENT 'ALTER TABLE CONPLA_TCE DROP CONSTRAINT ' || TRIM(C);
END^
SET TERM ; ^)",
           "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('821140000', 1, 'C', 'N', 12)"},
          3);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    // The application code is a null here, not an empty string. The month, 4, comes from the
    // line's MES column and not from its March date.
    EXPECT_EQ(Linhas("SELECT GRUPODESPESA, FONTERECURSOS, CODIGOAPLICACAO, MESCRODES, MOVIMENTOCREDITO, SALDOFINAL "
                     "FROM ZMV_CCR_CRODES WHERE MES = '03'"),
              (std::vector<std::string>{"3|01|<nulo>|4|15|15|"}));
    EXPECT_EQ(Estado("(12)CronogramaDesembolsoMensal"), monthly::kEstadoGerado);
    Valida(*arquivo);
    const std::string bytes = Le(*arquivo);
    const size_t item = bytes.find("<CronogramaDesembolsoMensal>");
    ASSERT_NE(item, std::string::npos);
    // The search is limited to the schedule's item, so a CodigoAplicacao elsewhere in the file
    // could not upset the check that this item has none.
    const std::string texto = bytes.substr(item, bytes.find("</CronogramaDesembolsoMensal>") - item);
    EXPECT_EQ(texto.find("CodigoAplicacao"), std::string::npos);
    EXPECT_NE(texto.find("<Mes>4</Mes>"), std::string::npos);
}

// With the switch the code is part of the key: a line without group and detail reads "000" and "000",
// which is no code (no check, no child, no empty key); any other is checked and written.
TEST_F(ContasCorrentesClassificacao, ScheduleWithTheSwitchKeysTheApplicationCode) {
    Monta({"UPDATE CADCLI SET VINC_CRODES_MURAVE = 'S'",
           Diario(1, kCronograma, "2026-03-10", {{"CREDI", "10"}, {"VINGRUPO", "NULL"}, {"VINCODIGO_DET", "NULL"}}),
           Diario(2, kCronograma, "2026-03-11", {{"CREDI", "5"}})},
          3);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    // The line without a code is staged with an empty string, in contrast to the null of the run
    // without the switch. Sorting by movement puts 5 before 10.
    EXPECT_EQ(Linhas("SELECT CODIGOAPLICACAO, MOVIMENTOCREDITO FROM ZMV_CCR_CRODES WHERE MES = '03' ORDER BY "
                     "MOVIMENTOCREDITO"),
              (std::vector<std::string>{"1000001|5|", "|10|"}));
    EXPECT_EQ(Estado("(12)CronogramaDesembolsoMensal"), monthly::kEstadoGerado);
    // Nothing at all is logged for the type: an absent code is neither refused as an invalid group
    // nor listed as an empty key field.
    EXPECT_TRUE(ComecandoCom("(12)").empty());
    EXPECT_TRUE(ComecandoCom("ERRO TAG").empty());
    const std::string bytes = Le(*arquivo);
    size_t codigos = 0;
    for (size_t p = bytes.find("<CodigoAplicacao>"); p != std::string::npos; p = bytes.find("<CodigoAplicacao>", p + 1))
        ++codigos;
    // Two schedule rows but a single element: the child is left out for the row whose code is
    // empty and is not written as an empty tag.
    EXPECT_EQ(codigos, 1u);
}

// The account goes to the staging row and the file as the journal holds it, a trailing blank included (the
// chart matches it all the same).
TEST_F(ContasCorrentesClassificacao, ScheduleKeepsTheAccountAsRead) {
    Monta({Diario(1, "821140000 ", "2026-03-10", {{"CREDI", "10"}})}, 3);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << testing::PrintToString(Memo());
    // The blank before "|" belongs to the account. Trimming it anywhere between the diary and the
    // staging table would make this comparison fail.
    EXPECT_EQ(Linhas("SELECT CONTACONTABIL, MOVIMENTOCREDITO FROM ZMV_CCR_CRODES WHERE MES = '03'"),
              (std::vector<std::string>{"821140000 |10|"}));
    Valida(*arquivo);
    EXPECT_NE(Le(*arquivo).find("<ContaContabil>821140000 </ContaContabil>"), std::string::npos);
}

// A joint package writes another entity's stored rows of the month: the schedule's and the daily collection's
// application code as stored, a trailing blank included (it is left out only when blank).
TEST_F(ContasCorrentesClassificacao, StoredApplicationCodeIsWrittenAsStaged) {
    // colunas and valores name the columns peculiar to the table and must follow the same order.
    // The application code and the account are common to both tables and are added by the
    // statement itself, so they do not appear in either string.
    struct Caso {
        int parte;
        const char* tabela;
        const char* colunas;
        const char* valores;
        const char* conta;
        const char* elemento;
    };
    const Caso casos[] = {
        {3, "ZMV_CCR_CRODES", "GRUPODESPESA, FONTERECURSOS, MESCRODES", "3, '01', 4", kCronograma,
         "CronogramaDesembolsoMensal"},
        {4, "ZMV_CCR_ARRECADACAODIARIA", "CLASSIFICACAO, MESDIA, FONTERECURSOS", "'1.1.1.2.50.0.1', '2026-03-10', '01'",
         kArrecadacao, "ArrecadacaoDiaria"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.elemento);
        // The stored row belongs to entity 2 and there are no diary lines, so the item found in
        // the file has to come from storage and not from a row built by this run. The switch is
        // needed for the schedule, which without it writes no application code.
        Monta({"UPDATE CADCLI SET VINC_CRODES_MURAVE = 'S'",
               std::string("INSERT INTO ") + c.tabela + " (PK_" + c.tabela +
                   ", DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, CODIGO, " + c.colunas +
                   ", CODIGOAPLICACAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, "
                   "SALDOFINAL, NATFINAL) VALUES (800, 0, 2, 20, '03', '2026', 0, " + c.valores + ", '1000001 ', '" +
                   c.conta + "', 0, 'C', 0, 0, 5, 'C')"},
              c.parte);
        // These three settings together ask for a joint package in place of the isolated one the
        // other tests generate. They must be set again in each pass, after Monta and before Gera.
        m->CONJUNTO = true;
        m->ComboTipoIndex = 1;
        m->GERA_ISOLADO = false;
        auto arquivo = Gera();
        ASSERT_TRUE(arquivo) << testing::PrintToString(Memo());
        const std::string xml = Le(*arquivo);
        const std::string e = c.elemento;
        const size_t inicio = xml.find("<" + e + ">");
        ASSERT_NE(inicio, std::string::npos) << xml;
        const std::string item = xml.substr(inicio, xml.find("</" + e + ">", inicio) - inicio);
        EXPECT_NE(item.find("<CodigoAplicacao>1000001 </CodigoAplicacao>"), std::string::npos) << item;
        Valida(*arquivo);
        // Each pass clears what it installed, so the next Monta starts anew. googletest calls
        // TearDown once more after the test's body, so the fixture's TearDown has to bear being
        // called again with nothing left to clear.
        apresentador.reset();
        TearDown();
    }
}

// The schedule's findings in both switch states: the stored month that differs, the opening balance found in
// no stored month, the inverted balance and its closing advice, the key-gap listing's heading and field lines
// (the entity's line is the run's own, so no line of it lacks its UG),
// and group "001" staged as "1100000".
TEST_F(ContasCorrentesClassificacao, ScheduleFindingsInBothSwitchStates) {
    for (const bool comCodigo : {false, true}) {
        SCOPED_TRACE(comCodigo ? "com o código" : "sem o código");
        std::vector<std::string> sql{
            Diario(1, kCronograma, "2026-02-10", {{"CREDI", "20"}}),
            Diario(2, kCronograma, "2026-03-10", {{"CREDI", "10"}}),
            Diario(3, kCronograma, "2026-02-11", {{"CREDI", "7"}, {"MES", "'5'"}}),
            Diario(4, kCronograma, "2026-03-11", {{"CREDI", "1"}, {"MES", "'5'"}}),
            Diario(5, kCronograma, "2026-03-12", {{"DEBIT", "9"}, {"MES", "'6'"}}),
            Diario(6, kCronograma, "2026-03-13", {{"CREDI", "2"}, {"MES", "'7'"}, {"VINGRUPO", "'001'"}, {"VINCODIGO_DET", "'0005'"}}),
            Diario(7, kCronograma, "2026-03-14",
                   {{"CREDI", "3"}, {"FONGRUPO", "NULL"}, {"GRUPO_DES", "NULL"}, {"MES", "NULL"}, {"VINGRUPO", "NULL"},
                    {"VINCODIGO_DET", "NULL"}}),
            Diario(8, "", "2026-03-15", {{"CREDI", "4"}, {"MES", "NULL"}}),  // an account of blanks
            Conta("", 12),
            Armazenado("ZMV_CCR_CRODES", 900, "02", "GRUPODESPESA, FONTERECURSOS, CODIGOAPLICACAO, MESCRODES",
                       "3, '01', '1000001', 4", kCronograma, "12")};
        // Appended last, so the rest of the data is identical in both passes and differences in
        // the log come from the switch alone.
        if (comCodigo) sql.push_back("UPDATE CADCLI SET VINC_CRODES_MURAVE = 'S'");
        Monta(sql, 3);
        ASSERT_TRUE(Gera()) << MemoTexto();
        // The label of the code is spelled differently in two messages: "CODIGO DE APLICAÇÃO"
        // where the stored month differs and "CÓD. APLICAÇÃO" where the balance is inverted. The
        // message for a balance not found names no code in either pass, so neither string is used
        // there.
        const std::string codigo = comCodigo ? "CODIGO DE APLICAÇÃO: 1000001, " : "";
        const std::string cod = comCodigo ? "CÓD. APLICAÇÃO: 1000001, " : "";
        // Each message must occur exactly once. Besides a missing line, this catches a finding
        // repeated for the two diary lines that share a key, as the February and March lines of
        // month 4 do.
        for (const std::string& linha :
             {"CRONOGRAMADESEMBOLSOMENSAL(12): SALDO DO XML ANTERIOR (12.00) DIFERENTE DO SALDO DO DIÁRIO (20.00) PARA O "
              "CRONOGRAMA >= GRUPO DESPESA: 3, FONTE DE RECURSO: 01, " + codigo +
                  "MÊS DE REF.: 4, CONTA CONTABIL: 821140000, ENTIDADE QVOR: 1!",
              std::string("CRONOGRAMADESEMBOLSOMENSAL(12): CRONOGRAMA >=821140000 GRUPO DESPESA: 3, FONTE DE RECURSO: 01, "
                          "MÊS DE REF.: 5 COM SALDO DE 7.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"),
              "CRONOGRAMADESEMBOLSOMENSAL(12): CRONOGRAMA >=821140000 GRUPO DESPESA: 3, FONTE DE RECURSO: 01, " + cod +
                  "MÊS DE REF.: 6 COM SALDO FINAL DE 9.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!"})
            EXPECT_EQ(VezesNoMemo(linha), 1) << linha << "\n" << MemoTexto();
        const auto memo = Memo();
        // the closing advice after an inverted balance
        const std::string conselho = "ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E "
                                     "AJUSTE DE SALDOS <CRONOGRAMA DE DESEMBOLSO>\" E EFETUE OS DEVIDOS ACERTOS";
        auto a = std::find(memo.begin(), memo.end(), conselho);
        ASSERT_NE(a, memo.end()) << MemoTexto();
        // The three lines after the advice are read below, so four must remain counting the advice
        // itself.
        ASSERT_GE(memo.end() - a, 4);
        EXPECT_EQ(*(a + 1), std::string(101, '*'));
        EXPECT_EQ(*(a + 2), "");
        EXPECT_EQ(*(a + 3), "");
        // the key-gap listing: its heading, then each line's empty fields in their order
        auto c = std::find(memo.begin(), memo.end(), "ERRO TAG: (12)CRONOGAMADESEMBOLSOMENSAL");
        ASSERT_NE(c, memo.end()) << MemoTexto();
        // Collects field lines from the heading to the end of the log. Their order is kept,
        // because the listing goes line by line and, within a line, follows the type's own order
        // of fields.
        std::vector<std::string> campos;
        for (auto l = c; l != memo.end(); ++l)
            if (l->rfind("**Campo", 0) == 0) campos.push_back(*l);
        std::vector<std::string> esperados{"**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio"};
        if (comCodigo) {
            esperados.push_back("**Campo Grupo do Código de Aplicação (VINGRUPO) não pode ser vazio");
            esperados.push_back("**Campo Desdobro do Código de Aplicação (VINCODIGO) não pode ser vazio");
        }
        esperados.push_back("**Campo Grupo da Despesa (GRUPO_DES) não pode ser vazio");
        esperados.push_back("**Campo Mês de Referência (MES) não pode ser vazio");
        esperados.push_back("**Campo Mês de Referência (MES) não pode ser vazio");
        esperados.push_back("**Campo Código do Plano de Contas (CDCATEC) não pode ser vazio");
        EXPECT_EQ(campos, esperados) << MemoTexto();
        EXPECT_EQ(Linhas("SELECT MESCRODES, CODIGOAPLICACAO FROM ZMV_CCR_CRODES WHERE MES = '03' AND MESCRODES = 7"),
                  (std::vector<std::string>{comCodigo ? "7|1100000|" : "7|<nulo>|"}));
        EXPECT_EQ(Estado("(12)CronogramaDesembolsoMensal"), monthly::kEstadoErros);
        apresentador.reset();
        TearDown();
    }
}

// Month 13: a schedule account whose balance is zero while its schedule months are not (with the switch the
// lines name the code's group and split).
TEST_F(ContasCorrentesClassificacao, ThirteenthMonthListsTheScheduleOfAZeroBalanceAccount) {
    // The credit falls in schedule month 4 and the debit in month 5, so the account is at zero
    // while its two months are at -100.00 and 100.00 (debit minus credit).
    for (const bool comCodigo : {false, true}) {
        SCOPED_TRACE(comCodigo ? "com o código" : "sem o código");
        std::vector<std::string> sql{Diario(1, kCronograma, "2026-03-10", {{"CREDI", "100"}}),
                                     Diario(2, kCronograma, "2026-04-10", {{"DEBIT", "100"}, {"MES", "'5'"}}), kFechamento};
        if (comCodigo) sql.push_back("UPDATE CADCLI SET VINC_CRODES_MURAVE = 'S'");
        Monta(sql, 3);
        m->ComboMesIndex = 12;
        m->VERIFICA_DETALHAMENTO = true;
        ASSERT_TRUE(Gera());
        const auto memo = Memo();
        auto it = std::find(memo.begin(), memo.end(), "ERRO TAG: (12)CRONOGAMADESEMBOLSOMENSAL ");
        ASSERT_NE(it, memo.end());
        // The detail names group and split as the diary holds them, joined by a point
        // ("100.0001"), and not as the staged code "1000001". Without the switch this piece is
        // absent, because the months are not divided by code.
        const std::string vinculo = comCodigo ? "; VINCULO: 100.0001" : "";
        // The first detail line is the third after the heading: a remark and an empty line come
        // between them.
        EXPECT_EQ(*(it + 3), "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 821140000; FONTE: 1" + vinculo +
                                 "; GRUPO DES.: 3; MÊS: 4 == SALDO: -100.00");
        EXPECT_EQ(*(it + 4), "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 821140000; FONTE: 1" + vinculo +
                                 "; GRUPO DES.: 3; MÊS: 5 == SALDO: 100.00");
        EXPECT_EQ(Estado("(12)CronogramaDesembolsoMensal"), monthly::kEstadoErros);
        apresentador.reset();
        TearDown();
    }
}

// The daily collection: the classification is looked up without its dots and kept with them; a code
// outside the chart is logged and still staged and written; the source has two digits.
TEST_F(ContasCorrentesClassificacao, DailyCollectionChecksTheRevenueCodeAndKeepsItsDots) {
    Monta({Diario(1, kArrecadacao, "2026-03-10", {{"CREDI", "10"}}),
           Diario(2, kArrecadacao, "2026-03-11", {{"CREDI", "4"}, {"CODRE", "'9.9.9.9'"}, {"DATA_XML", "'2026-03-11'"}})},
          4);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(Linhas("SELECT CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, MESDIA, SALDOFINAL FROM "
                     "ZMV_CCR_ARRECADACAODIARIA WHERE MES = '03' ORDER BY MESDIA"),
              (std::vector<std::string>{"1.1.1.2.50.0.1|01|1000001|2026-03-10|10|", "9.9.9.9|01|1000001|2026-03-11|4|"}));
    // One line for the whole type: the refused code is quoted with its dots, as in the diary, and
    // the charted one draws no message.
    EXPECT_EQ(ComecandoCom("(18)"), (std::vector<std::string>{"(18)ARRECADAÇÃODIARIA - ERRO: MÓDULO CONTAS -  CODIGO DE "
                                                               "RECEITA 9.9.9.9 INVÁLIDO PARA MURAVE"}));
    EXPECT_EQ(Estado("(18)ArrecadacaoDiaria"), monthly::kEstadoErros);
    Valida(*arquivo);
    EXPECT_NE(Le(*arquivo).find("<ClassificacaoEconomicaReceita>1.1.1.2.50.0.1</ClassificacaoEconomicaReceita>"),
              std::string::npos);
}

// The collected revenue is held against the diary also in a month without a line of the type.
TEST_F(ContasCorrentesClassificacao, CollectedRevenueIsCheckedInAMonthWithoutCollections) {
    // The run is for March and the comparison covers what was collected up to it. February's 50
    // counts and April's 70 does not, while the diary holds a credit of 20 on account 621200000,
    // which is not the daily collection's own account. Hence 50.00 against 20.00 with no line of
    // TAG 18 in the installation.
    Monta({"INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (1, 0, 4, 1, 'N')",
           "INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTLAN, VAREC) VALUES (1, 0, 4, '2026-02-10', 50)",
           "INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTLAN, VAREC) VALUES (2, 0, 4, '2026-04-10', 70)",
           "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT) "
           "VALUES (50, 0, 1, '621200000', '2026-02-10', 4, 20, 0)"},
          4);
    ASSERT_TRUE(Gera());
    const auto memo = Memo();
    auto it = std::find(memo.begin(), memo.end(),
                        "Receitas orçamentárias lançadas até o periodo não estão atualizadas no diário Razão. ");
    ASSERT_NE(it, memo.end());
    ASSERT_GE(memo.end() - it, 6);
    // Close to the commitments' message but not equal to it: here the dashed heading follows the
    // advice directly, with no empty line between. The five lines are compared as a block so that
    // the difference is kept.
    EXPECT_EQ(std::vector<std::string>(it + 1, it + 6),
              (std::vector<std::string>{"Efetue novamente no diário razão os lançamentos de rotina do periodo ! ",
                                        "-----------------TOTAL ORÇAMENTÁRIO DE RECEITAS------------------------",
                                        "MODULO CONTAS        =50.00", "MÓDULO DIÁRIO-MURAVE =20.00",
                                        std::string(71, '-')}));
    // The total check alone puts the type into the error state: the table holds no row, so no item
    // could have raised a finding.
    EXPECT_EQ(Estado("(18)ArrecadacaoDiaria"), monthly::kEstadoErros);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_ARRECADACAODIARIA"), "0");
}

// Pre-commitments and used appropriations: the category without its points, the agreement type and its
// default, the date, and the alert for an amendment code without its allocation.
TEST_F(ContasCorrentesClassificacao, PreCommitmentAndUsedAppropriationItems) {
    Monta({Diario(1, kPreEmpenho, "2026-03-05",
                  {{"CREDI", "10"}, {"CDCATEC", "'3.1.90.11'"}, {"DATA_XML", "'2026-03-05'"}, {"VINGRUPO", "'800'"}}),
           Diario(2, kDotacao, "2026-03-06", {{"CREDI", "20"}, {"CDCATEC", "'3.1.90.11'"}, {"CONVENIO_TIPO", "'01'"}}),
           Diario(3, kDotacao, "2026-03-07", {{"CREDI", "30"}, {"CDCATEC", "'3.1.90.11'"}})},
          5);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(Linhas("SELECT ORGAO, UO, UE, CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, NUMPROCORGAO, DATAEMISSAO, "
                     "SALDOFINAL FROM ZMV_CCR_PREEMPENHO WHERE MES = '03'"),
              (std::vector<std::string>{"101|20|30|319011|01|8000001|77/2026|2026-03-05|10|"}));
    EXPECT_EQ(Linhas("SELECT CLASSIFICACAO, TIPOCONVENIO, SALDOFINAL FROM ZMV_CCR_DOTACAOUTILIZADA WHERE MES = '03' "
                     "ORDER BY SALDOFINAL"),
              (std::vector<std::string>{"319011|01|20|", "319011|00|30|"}));
    // The alert is advice and not a finding: both types end as generated although the log names
    // code 8000001.
    EXPECT_EQ(Estado("(26)PreEmpenho"), monthly::kEstadoGerado);
    EXPECT_EQ(Estado("(27)DotacaoUtilizada"), monthly::kEstadoGerado);
    Valida(*arquivo);
    const std::string bytes = Le(*arquivo);
    EXPECT_NE(bytes.find("<ClassificacaoEconomicaDespesa>319011</ClassificacaoEconomicaDespesa>"), std::string::npos);
    // As with the commitments, type "01" read from the diary is written as "1" and the default
    // "00" keeps both digits.
    EXPECT_NE(bytes.find("<TipoConvenio>1</TipoConvenio>"), std::string::npos);
    EXPECT_NE(bytes.find("<TipoConvenio>00</TipoConvenio>"), std::string::npos);
    const auto memo = Memo();
    auto it = std::find(memo.begin(), memo.end(),
                        "Alerta: Não foi encontrado cadastro de Emenda Parlamentar para os códigos de aplicação abaixo: ");
    ASSERT_NE(it, memo.end());
    ASSERT_NE(it + 1, memo.end());
    // The code stands on a line of its own right after the alert, in the joined form of the
    // staging row (group 800, detail 0001).
    EXPECT_EQ(*(it + 1), "8000001");
}

// The findings of pre-commitments (26) and used appropriations (27) in their own words: inverted balances (the
// closing line, no solution), the stored month's balance (26 matches it without the organ, 27 with it and
// only for an opening balance), missing court codes, refused and missing categories, the zero-balance detail
// of month 13, and the blank fields of the key-gap listing in the type's order.
struct CasoAchadoOrcamento {
    // One case describes an installation, a month and what the log must and must not say. comboMes
    // is the zero-based index of the month, so 2 is March and 12 is month 13, and rotulo is the
    // label under which the type's state is looked up, for example "(26)PreEmpenho".
    const char* nome;
    int comboMes;
    const char* rotulo;
    std::vector<std::string> dados;
    std::vector<std::string> linhas;    // lines the log must hold
    std::vector<std::string> ausentes;  // beginnings no line may have
    std::vector<std::string> campos;    // the listing's blank-field lines, in order
    int estado;
};

class AchadosOrcamento : public ContasCorrentesClassificacao,
                         public ::testing::WithParamInterface<CasoAchadoOrcamento> {};

TEST_P(AchadosOrcamento, FindingsAreLoggedInTheTypesOwnWords) {
    const auto& c = GetParam();
    Monta(c.dados, 5);
    m->ComboMesIndex = c.comboMes;
    // The detail listing is switched on just for month 13, so the March cases do not mix its lines
    // with their own findings.
    m->VERIFICA_DETALHAMENTO = c.comboMes >= 12;
    ASSERT_TRUE(Gera()) << (Memo().empty() ? "" : Memo().back());
    // linhas asks for presence alone, so an additional message would pass unless ausentes rules it
    // out by its beginning. The blank-field lines are compared as a complete list: an empty campos
    // means that the key-gap listing must not name a field.
    for (const auto& l : c.linhas) EXPECT_TRUE(NoMemo(l)) << l;
    for (const auto& a : c.ausentes) EXPECT_TRUE(ComecandoCom(a).empty()) << a;
    EXPECT_EQ(ComecandoCom("**Campo "), c.campos);
    EXPECT_EQ(Estado(c.rotulo), c.estado);
}

// The pre-commitment is described without its organ, in line with its key, whereas the text for
// type 27 below starts with ORGAO. Both describe the default diary line, so a change to Diario's
// defaults has to be followed in these strings.
const std::string kClassificacao26 =
    "UO: 20, UE: 30, FUNÇÃO: 04, SUBFUNÇÃO: 122, PROGRAMA: 0001, AÇÃO: 2001, CLASSIFICAÇÃO: 33903000, FONTE: 01, "
    "CÓDIGO APLICAÇÃO: 1000001, PROCESSO: 77/2026, DATA DE EMISSÃO: 2026-03-10, CONTA CONTABIL: 622190000, ENTIDADE "
    "QVOR: 1";
const std::string kClassificacao27 =
    "ORGAO: 101, UO: 20, UE: 30, FUNÇÃO: 04, SUBFUNÇÃO: 122, PROGRAMA: 0001, AÇÃO: 2001, CLASSIFICAÇÃO: 33903000, "
    "FONTE DE RECURSO: 01, CODIGO APLICAÇÃO: 1000001, TIPO CONVÊNIO: 00, CONTA CONTABIL: 622120000, ENTIDADE QVOR: 1";
// These columns are paired by position with the literals in Armazenado26 and Armazenado27. Moving
// a name here without moving its value there would store it under the wrong column.
const char* const kColunas26 =
    "ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, NUMPROCORGAO, "
    "DATAEMISSAO";
const char* const kColunas27 =
    "ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO, FONTERECURSOS, CODIGOAPLICACAO, TIPOCONVENIO";
// A February row of the type staged by an earlier run (the organ, process or agreement type as given).
std::string Armazenado26(const std::string& orgao, const std::string& processo, const std::string& saldo) {
    // orgao and saldo are inserted as bare numbers and processo between quotes. The remaining
    // values repeat the default diary line, so what a case passes is the one difference between
    // the stored row and the balance carried over from February.
    return "INSERT INTO ZMV_CCR_PREEMPENHO (PK_ZMV_CCR_PREEMPENHO, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, "
           "CODIGO, " + std::string(kColunas26) + ", CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, "
           "MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (1000, 0, 1, 101, '02', '2026', 0, " + orgao +
           ", 20, 30, '04', '122', '0001', '2001', '33903000', '01', '1000001', '" + processo + "', '2026-03-10', '" +
           kPreEmpenho + "', 0, 'C', 0, 0, " + saldo + ", 'C')";
}
std::string Armazenado27(const std::string& orgao, const std::string& saldo) {
    // The agreement type is fixed at "00", the default given to a line whose CONVENIO_TIPO is
    // null. A case with another agreement type would not meet this row.
    return "INSERT INTO ZMV_CCR_DOTACAOUTILIZADA (PK_ZMV_CCR_DOTACAOUTILIZADA, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, "
           "EXERC, CODIGO, " + std::string(kColunas27) + ", CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, "
           "MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (1000, 0, 1, 101, '02', '2026', 0, " + orgao +
           ", 20, 30, '04', '122', '0001', '2001', '33903000', '01', '1000001', '00', '" + kDotacao + "', 0, 'C', 0, 0, " +
           saldo + ", 'C')";
}
// With these tables emptied, the budget unit and the executing unit have no court code to be
// found. The result is the two "COD. MURAVE" messages and the UO and UE lines of the key-gap
// listing.
const std::string kSemUnidades[] = {"DELETE FROM TABORGAO", "DELETE FROM TABUNIDADE"};
// The part of the listing shared by types 26 and 27, in the order in which it is printed. Type 26
// adds the issue date and the process at the end. The label "Programa" occurs twice, for
// CDPROGRAMA and for CDPROJATIV, and the name in brackets tells them apart.
const std::vector<std::string> kCamposClassificacao{
    "**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio",
    "**Campo Grupo do Código de Aplicação (VINGRUPO) não pode ser vazio",
    "**Campo Desdobro do Código de Aplicação (VINCODIGO) não pode ser vazio",
    "**Campo Unidade Orçamentária (UO) não pode ser vazio",
    "**Campo Unidade Executora (UE) não pode ser vazio",
    "**Campo Função (CDFUNCAO) não pode ser vazio",
    "**Campo SubFunção (CDSUBFUNCAO) não pode ser vazio",
    "**Campo Programa (CDPROGRAMA) não pode ser vazio",
    "**Campo Programa (CDPROJATIV) não pode ser vazio",
    "**Campo Categoria Econômica (CDCATEC) não pode ser vazio"};
// The credit of 10 is kept while the classification is removed, so the line still has a movement
// and is taken into the month with its gaps.
const std::map<std::string, std::string> kSemClassificacao{
    {"CDFUNCAO", "NULL"}, {"CDSUBFUNCAO", "NULL"}, {"CDPROGRAMA", "NULL"}, {"CDPROJATIV", "NULL"}, {"CDCATEC", "NULL"},
    {"FONGRUPO", "NULL"}, {"VINGRUPO", "NULL"},   {"VINCODIGO_DET", "NULL"}, {"CREDI", "10"}};

// a is taken by value, so the shared constants passed in stay unchanged and the order is a's
// lines, then b's. The expected listing depends on that order.
std::vector<std::string> Mais(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// On a key present in both maps b wins, the same rule by which Diario applies its overrides.
std::map<std::string, std::string> Com(std::map<std::string, std::string> a, const std::map<std::string, std::string>& b) {
    for (const auto& [k, v] : b) a[k] = v;
    return a;
}

// The beginnings in ausentes separate two outcomes of the comparison with the stored month:
// "SALDO" starts the line for a different balance, and the type's own noun starts the one for a
// balance not found. A stored row of organ 999 shows the contrast: type 26 still matches it and
// reports 99.00 against 100.00, whereas type 27 finds no stored row and reports 100.00 as not
// found.
INSTANTIATE_TEST_SUITE_P(
    Casos, AchadosOrcamento,
    ::testing::Values(
        CasoAchadoOrcamento{"PreEmpenhoInvertido", 2, "(26)PreEmpenho",
                            {Diario(1, kPreEmpenho, "2026-03-10", {{"DEBIT", "40"}})},
                            {"PREEMPENHO(26): PREEMPENHO >= " + kClassificacao26 +
                                 " COM SALDO FINAL DE 40.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
                             std::string(101, '*')},
                            {"SOLUÇÃO", "PREEMPENHO(26): SALDO"},
                            {},
                            monthly::kEstadoErros},
        // the stored row of another organ is the same pre-commitment
        CasoAchadoOrcamento{"PreEmpenhoDiferenteDoArmazenado", 2, "(26)PreEmpenho",
                            {Diario(1, kPreEmpenho, "2026-02-10", {{"CREDI", "100"}}),
                             Diario(2, kPreEmpenho, "2026-03-10", {{"CREDI", "1"}}), Armazenado26("999", "77/2026", "99")},
                            {"PREEMPENHO(26): SALDO DO XML ANTERIOR (99.00) DIFERENTE DO SALDO DO DIÁRIO (100.00) PARA O "
                             "PREEMPENHO >= " + kClassificacao26 + "!"},
                            {"PREEMPENHO(26): PREEMPENHO"},
                            {},
                            monthly::kEstadoErros},
        CasoAchadoOrcamento{"PreEmpenhoDeOutroProcessoNaoEncontrado", 2, "(26)PreEmpenho",
                            {Diario(1, kPreEmpenho, "2026-02-10", {{"CREDI", "100"}}),
                             Diario(2, kPreEmpenho, "2026-03-10", {{"CREDI", "1"}}), Armazenado26("101", "78/2026", "100")},
                            {"PREEMPENHO(26): PREEMPENHO >= " + kClassificacao26 +
                             " COM SALDO DE 100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
                            {"PREEMPENHO(26): SALDO"},
                            {},
                            monthly::kEstadoErros},
        CasoAchadoOrcamento{"PreEmpenhoCategoriaRecusada", 2, "(26)PreEmpenho",
                            {Diario(1, kPreEmpenho, "2026-03-10", {{"CREDI", "10"}, {"CDCATEC", "'3.3.90.39.99'"}})},
                            {"(26)PREEMPENHO - ERRO: MÓDULO CONTAS-EMPENHO->(77/2026) CATEGORIA->33903999 INVÁLIDA PARA "
                             "MURAVE OU NECESSÁRIO O DESDOBRO!)"},
                            {},
                            {},
                            monthly::kEstadoErros},
        CasoAchadoOrcamento{"PreEmpenhoGrupoRecusado", 2, "(26)PreEmpenho",
                            {Diario(1, kPreEmpenho, "2026-03-10", {{"CREDI", "10"}, {"VINGRUPO", "'999'"}})},
                            {"(26)PREEMPENHO - ERRO: GRUPO DO VINCULO 999INVÁLIDO PARA O MURAVE"},
                            {},
                            {},
                            monthly::kEstadoErros},
        // every classification field missing: the court-code lines, the empty category asked all the same, and
        // the listing's fields in the type's order
        CasoAchadoOrcamento{"PreEmpenhoSemClassificacao", 2, "(26)PreEmpenho",
                            {kSemUnidades[0], kSemUnidades[1],
                             Diario(1, kPreEmpenho, "2026-03-10",
                                    Com(kSemClassificacao, {{"DATA_XML", "NULL"}, {"PROCESSO", "NULL"}}))},
                            {"(26)PREEMPENHO - ERRO: CAMPO \"COD. MURAVE\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS "
                             "CLASSIFICAÇÕES INICIAIS!!!",
                             "(26)PREEMPENHO - ERRO: CAMPO \"COD. MURAVE\" DA UNIDADE EXECUTORA NÃO INFORMADO NAS "
                             "CLASSIFICAÇÕES INICIAIS!!!",
                             "(26)PREEMPENHO - ERRO: MÓDULO CONTAS-EMPENHO->() CATEGORIA-> INVÁLIDA PARA MURAVE OU "
                             "NECESSÁRIO O DESDOBRO!)",
                             "ERRO TAG: (26)PREEMPENHO"},
                            {},
                            Mais(kCamposClassificacao, {"**Campo Data de Emissão (DATA_XML) não pode ser vazio",
                                                        "**Campo Processo (PROCESSO) não pode ser vazio"}),
                            monthly::kEstadoErros},
        // the process alone missing is an empty key: the listing names it
        CasoAchadoOrcamento{"PreEmpenhoSemProcesso", 2, "(26)PreEmpenho",
                            {Diario(1, kPreEmpenho, "2026-03-10", {{"CREDI", "10"}, {"PROCESSO", "NULL"}})},
                            {"ERRO TAG: (26)PREEMPENHO"},
                            {"(26)PREEMPENHO - ERRO"},
                            {"**Campo Processo (PROCESSO) não pode ser vazio"},
                            monthly::kEstadoErros},
        CasoAchadoOrcamento{"PreEmpenhoDetalheDoTreze", 12, "(26)PreEmpenho",
                            {Diario(1, kPreEmpenho, "2026-03-10", {{"CREDI", "100"}}),
                             Diario(2, kPreEmpenho, "2026-04-10", {{"DEBIT", "100"}, {"PROCESSO", "'78/2026'"}}),
                             kFechamento},
                            {"ERRO TAG: (26)PREEMPENHO ",
                             "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 622190000; PROCESSO: 77/2026; ORGÃO: 101; UO: 20; UE: "
                             "30; FUNÇÃO: 04; SUBFUNÇÃO: 122; PROGRAMA: 0001; PROJATIV: 2001; CATEC: 3.3.90.30.00; FONTE: "
                             "1; VINCULO: 100.0001; DATA: 10/03/2026 == SALDO: -100.00"},
                            {},
                            {},
                            monthly::kEstadoErros},
        CasoAchadoOrcamento{"DotacaoInvertida", 2, "(27)DotacaoUtilizada",
                            {Diario(1, kDotacao, "2026-03-10", {{"DEBIT", "40"}})},
                            {"DOTACAOUTILIZADA(27): DOTAÇÃO >= " + kClassificacao27 +
                                 " COM SALDO FINAL DE 40.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
                             std::string(101, '*')},
                            {"SOLUÇÃO", "DOTACAOUTILIZADA(27): SALDO"},
                            {},
                            monthly::kEstadoErros},
        CasoAchadoOrcamento{"DotacaoDiferenteDoArmazenado", 2, "(27)DotacaoUtilizada",
                            {Diario(1, kDotacao, "2026-02-10", {{"CREDI", "100"}}),
                             Diario(2, kDotacao, "2026-03-10", {{"CREDI", "1"}}), Armazenado27("101", "99")},
                            {"DOTACAOUTILIZADA(27): SALDO DO XML ANTERIOR (99.00) DIFERENTE DO SALDO DO DIÁRIO (100.00) "
                             "PARA A DOTAÇÃO >= " + kClassificacao27 + "!"},
                            {"DOTACAOUTILIZADA(27): DOTAÇÃO"},
                            {},
                            monthly::kEstadoErros},
        // the organ is part of the appropriation
        CasoAchadoOrcamento{"DotacaoDeOutroOrgaoNaoEncontrada", 2, "(27)DotacaoUtilizada",
                            {Diario(1, kDotacao, "2026-02-10", {{"CREDI", "100"}}),
                             Diario(2, kDotacao, "2026-03-10", {{"CREDI", "1"}}), Armazenado27("999", "100")},
                            {"DOTACAOUTILIZADA(27): DOTAÇÃO >= " + kClassificacao27 +
                             " COM SALDO DE 100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
                            {"DOTACAOUTILIZADA(27): SALDO"},
                            {},
                            monthly::kEstadoErros},
        // an opening balance of zero is not compared with the stored month
        CasoAchadoOrcamento{"DotacaoSemSaldoInicialNaoCompara", 2, "(27)DotacaoUtilizada",
                            {Diario(2, kDotacao, "2026-03-10", {{"CREDI", "1"}}), Armazenado27("101", "50")},
                            {},
                            {"DOTACAOUTILIZADA(27)"},
                            {},
                            monthly::kEstadoGerado},
        CasoAchadoOrcamento{"DotacaoCategoriaRecusada", 2, "(27)DotacaoUtilizada",
                            {Diario(1, kDotacao, "2026-03-10", {{"CREDI", "10"}, {"CDCATEC", "'3.1.90.00'"}})},
                            {"(27)DOTAÇÃOUTILIZADA - ERRO: MÓDULO CONTAS->(3.1.90.00) CATEGORIA->319000 INVÁLIDA PARA "
                             "MURAVE OU NECESSÁRIO O DESDOBRO!)"},
                            {},
                            {},
                            monthly::kEstadoErros},
        CasoAchadoOrcamento{"DotacaoGrupoRecusado", 2, "(27)DotacaoUtilizada",
                            {Diario(1, kDotacao, "2026-03-10", {{"CREDI", "10"}, {"VINGRUPO", "'999'"}})},
                            {"(27)DOTAÇÃOUTILIZADA - ERRO: GRUPO DO VINCULO 999INVÁLIDO PARA O MURAVE"},
                            {},
                            {},
                            monthly::kEstadoErros},
        // a missing category is not asked of the chart
        CasoAchadoOrcamento{"DotacaoSemClassificacao", 2, "(27)DotacaoUtilizada",
                            {kSemUnidades[0], kSemUnidades[1], Diario(1, kDotacao, "2026-03-10", kSemClassificacao)},
                            {"(27)DOTAÇÃOUTILIZADA - ERRO: CAMPO \"COD. MURAVE\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO "
                             "NAS CLASSIFICAÇÕES INICIAIS!!!",
                             "(27)DOTAÇÃOUTILIZADA - ERRO: CAMPO \"COD. MURAVE\" DA UNIDADE EXECUTORA NÃO INFORMADO NAS "
                             "CLASSIFICAÇÕES INICIAIS!!!",
                             "ERRO TAG: (27)DOTACAOUTILIZADA"},
                            {"(27)DOTAÇÃOUTILIZADA - ERRO: MÓDULO"},
                            kCamposClassificacao,
                            monthly::kEstadoErros},
        CasoAchadoOrcamento{"DotacaoDetalheDoTreze", 12, "(27)DotacaoUtilizada",
                            {Diario(1, kDotacao, "2026-03-10", {{"CREDI", "100"}}),
                             Diario(2, kDotacao, "2026-04-10", {{"DEBIT", "100"}, {"CONVENIO_TIPO", "'01'"}}),
                             kFechamento},
                            {"ERRO TAG: (27)DOTACAOUTILIZADA ",
                             "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 622120000; ORGÃO: 101; UO: 20; UE: 30; FUNÇÃO: 04; "
                             "SUBFUNÇÃO: 122; PROGRAMA: 0001; PROJATIV: 2001; CATEC: 3.3.90.30.00; FONTE: 1; VINCULO: "
                             "100.0001; TIPO CONVÊNIO: 00 == SALDO: -100.00"},
                            {},
                            {},
                            monthly::kEstadoErros}),
    [](const auto& info) { return std::string(info.param.nome); });

// The source and the agreement type keep the mask "00" for a negative number too: the sign, then two digits.
TEST_F(ContasCorrentesClassificacao, NegativeSourceAndAgreementTypeKeepTwoDigits) {
    // -5 becomes "-05" and -1 becomes "-01". Padding to a total width of two would leave "-5" and
    // "-1" as they are, so negative input is what tells the two ways of padding apart.
    Monta({Diario(1, kPreEmpenho, "2026-03-10", {{"CREDI", "10"}, {"FONGRUPO", "'-5'"}}),
           Diario(2, kDotacao, "2026-03-10", {{"CREDI", "20"}, {"FONGRUPO", "'-5'"}, {"CONVENIO_TIPO", "'-1'"}})},
          5);
    ASSERT_TRUE(Gera()) << (Memo().empty() ? "" : Memo().back());
    EXPECT_EQ(Linhas("SELECT FONTERECURSOS FROM ZMV_CCR_PREEMPENHO WHERE MES = '03'"), std::vector<std::string>{"-05|"});
    EXPECT_EQ(Linhas("SELECT FONTERECURSOS, TIPOCONVENIO FROM ZMV_CCR_DOTACAOUTILIZADA WHERE MES = '03'"),
              std::vector<std::string>{"-05|-01|"});
}

// January: a used appropriation without application code is a finding of its own, even when the key-gap
// listing finds no line (the code is blank, not missing); February does not ask for it.
TEST_F(ContasCorrentesClassificacao, JanuaryUsedAppropriationNeedsItsApplicationCode) {
    // The "\r" belongs to the text: the log holds the message as one line, and it must be compared
    // as one.
    const std::string semCodigo =
        "DOTACAOUTILIZADA(27): CÓDIGO DE APLICAÇÃO NÃO PODE SER VAZIO!!!\rEFETUE NOVAMENTE O LANÇAMENTO DE ABERTURA!!!";
    // The same line is tried in January and in February, dated within the month under test. Group
    // and detail are empty strings and not NULL; with NULL the key-gap listing would report them
    // as missing and the January check could not be seen on its own.
    for (int mes : {0, 1}) {
        SCOPED_TRACE(mes);
        const std::string data = mes == 0 ? "2026-01-10" : "2026-02-10";
        Monta({Diario(1, kDotacao, data, {{"CREDI", "20"}, {"CDCATEC", "'3.1.90.11'"}, {"VINGRUPO", "''"},
                                          {"VINCODIGO_DET", "''"}})},
              5);
        m->ComboMesIndex = mes;
        ASSERT_TRUE(Gera());
        // The count guards against a second finding of the type, such as one about the opening
        // balance, and the next check ties the single January line to its exact text.
        EXPECT_EQ(ComecandoCom("DOTACAOUTILIZADA(27)").size(), mes == 0 ? 1u : 0u);
        EXPECT_EQ(NoMemo(semCodigo), mes == 0);
        EXPECT_TRUE(ComecandoCom("ERRO TAG: (27)").empty());
        EXPECT_EQ(Estado("(27)DotacaoUtilizada"), mes == 0 ? monthly::kEstadoErros : monthly::kEstadoGerado);
        TearDown();
        apresentador.reset();
    }
}

// A diary value the builder must read as a number and cannot: the run ends with an "ERRO: " line, writes
// no file and keeps the month's rows of the earlier run.
struct CasoIlegivel {
    const char* nome;
    int parte;
    const char* conta;
    const char* tabela;
    // Apart from the case that alters the entity's code in TABEMPRESA, the statements address the
    // diary line with key 2, which the test inserts after the first run.
    std::string estraga;  // the statement that spoils the diary after the first run
};

class ValoresIlegiveis : public ContasCorrentesClassificacao, public ::testing::WithParamInterface<CasoIlegivel> {};

TEST_P(ValoresIlegiveis, NothingIsLostWhenADiaryValueIsNotANumber) {
    const auto& c = GetParam();
    Monta({Diario(1, c.conta, "2026-03-10", {{"CREDI", "10"}})}, c.parte);
    ASSERT_TRUE(Gera());
    const std::string consulta = std::string("SELECT CONTACONTABIL, SALDOFINAL FROM ") + c.tabela + " WHERE MES = '03'";
    const auto antes = Linhas(consulta);
    // One row of 10 must exist before anything is spoiled. Otherwise the final comparison could
    // hold between two empty results and would prove nothing.
    ASSERT_EQ(antes.size(), 1u);
    // The first run's file is removed so that an empty folder at the end can only mean that the
    // second run left nothing there.
    for (const auto& f : std::filesystem::directory_iterator(pasta)) std::filesystem::remove(f.path());
    // The new line has to be in place before estraga runs, because an UPDATE that matches no row
    // changes nothing and raises no error, and the second run would then succeed.
    Executa(Diario(2, c.conta, "2026-03-11", {{"CREDI", "5"}, {"NDOC", "'18'"}, {"DATA_XML", "'2026-03-11'"}}));
    Executa(c.estraga);
    // The log's length is noted so that the error count below looks just at lines added by the
    // second run.
    const size_t desde = Memo().size();
    EXPECT_FALSE(Gera());
    size_t erros = 0;  // besides the types of the part not built here
    // Types of the part that are not built also log a line starting "ERRO: ". They are passed over
    // by their wording, so the count of one refers to the unreadable value.
    for (const auto& l : ComecandoCom("ERRO: ", desde))
        if (l.find("não é gerada por esta versão") == std::string::npos) ++erros;
    EXPECT_EQ(erros, 1u);
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
    // Still the one row with its balance of 10: the failed run neither removed the month nor left
    // its own partial rows.
    EXPECT_EQ(Linhas(consulta), antes);
}

// DesdobroSemGrupo contains no letter at all: an empty group with detail '001' is enough to end
// the run. OrgaoEmissao spoils the entity's code in place of a diary line, so the first line,
// which had been staged without trouble, is affected too.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValoresIlegiveis,
    ::testing::Values(
        CasoIlegivel{"OrgaoEmissao", 2, kEmissao, "ZMV_CCR_EMISSAOEMPENHO", "UPDATE TABEMPRESA SET CODMURAVE = 'X'"},
        CasoIlegivel{"TipoEmpenho", 2, kEmissao, "ZMV_CCR_EMISSAOEMPENHO",
                     "UPDATE CONDIA_TCE SET TPEM_NDOC = 'X' WHERE PK_CONDIA_TCE = 2"},
        CasoIlegivel{"TipoFornecedor", 2, kEmissao, "ZMV_CCR_EMISSAOEMPENHO",
                     "UPDATE CONDIA_TCE SET FORN_TIPO = 'X' WHERE PK_CONDIA_TCE = 2"},
        CasoIlegivel{"GrupoDespesa", 3, kCronograma, "ZMV_CCR_CRODES",
                     "UPDATE CONDIA_TCE SET GRUPO_DES = 'X' WHERE PK_CONDIA_TCE = 2"},
        CasoIlegivel{"MesCronograma", 3, kCronograma, "ZMV_CCR_CRODES",
                     "UPDATE CONDIA_TCE SET MES = 'X' WHERE PK_CONDIA_TCE = 2"},
        CasoIlegivel{"FonteArrecadacao", 4, kArrecadacao, "ZMV_CCR_ARRECADACAODIARIA",
                     "UPDATE CONDIA_TCE SET FONGRUPO = 'X' WHERE PK_CONDIA_TCE = 2"},
        CasoIlegivel{"DesdobroSemGrupo", 4, kArrecadacao, "ZMV_CCR_ARRECADACAODIARIA",
                     "UPDATE CONDIA_TCE SET VINGRUPO = '', VINCODIGO_DET = '001' WHERE PK_CONDIA_TCE = 2"},
        CasoIlegivel{"FontePreEmpenho", 5, kPreEmpenho, "ZMV_CCR_PREEMPENHO",
                     "UPDATE CONDIA_TCE SET FONGRUPO = 'X' WHERE PK_CONDIA_TCE = 2"},
        CasoIlegivel{"FonteDotacao", 5, kDotacao, "ZMV_CCR_DOTACAOUTILIZADA",
                     "UPDATE CONDIA_TCE SET FONGRUPO = 'X' WHERE PK_CONDIA_TCE = 2"},
        CasoIlegivel{"TipoConvenioDotacao", 5, kDotacao, "ZMV_CCR_DOTACAOUTILIZADA",
                     "UPDATE CONDIA_TCE SET CONVENIO_TIPO = 'X' WHERE PK_CONDIA_TCE = 2"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The commitments issued send a fixed set of statements: the month is read in bulk and staged through one
// insert of many rows at a time, so a thousand commitments cost only a few statements more than ten.
TEST_F(ContasCorrentesClassificacao, AThousandCommitmentsSendInBlocksOfRows) {
    // Builds an installation with the given number of commitments, generates the package and
    // returns how many statements that run sent. Each call has an installation of its own, so the
    // second measurement does not include rows of the first.
    auto enviadas = [&](int empenhos) {
        Monta({}, 2);
        // The commitments are inserted by a loop inside the server, in one statement, so that a
        // thousand lines are quick to prepare. They differ in key and commitment number (:I) and
        // therefore give one staged row each.
        dm->Conexao.ExecuteImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " + std::to_string(empenhos) +
            ") DO BEGIN INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, CODLO, NDOC, "
            "ANO_DOC, DATA_XML, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, "
            "VINCODIGO_DET, TPEM_NDOC, LICIT, REGIMEDESPESA, FORN_TIPO, FORN_IDENT) VALUES (:I + 1, 0, 1, '622130100', "
            "'2026-03-05', 4, 1, 0, '010203', :I, '2026', '2026-03-05', '04', '122', '0001', '2001', '3.3.90.30.00', "
            "'1', '100', '0001', '1', '6', '1', '2', '12345678901'); I = I + 1; END END");
        // The counter runs on and is not reset, so the cost is the difference between two
        // readings. The first is taken after the data is in place and the second before the row
        // count below, which keeps both out of the figure.
        const auto antes = db::InstrucoesEnviadas();
        // EXPECT is used because a failing ASSERT returns without a value, which does not compile
        // in a function that returns one.
        EXPECT_TRUE(Gera());
        const auto n = db::InstrucoesEnviadas() - antes;
        EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_EMISSAOEMPENHO"), std::to_string(empenhos));
        TearDown();
        apresentador.reset();
        return n;
    };
    const auto dez = enviadas(10);
    // A counter that never moved would give zero in both measurements and satisfy the comparisons
    // below, so this line shows that it does count.
    EXPECT_GT(dez, 0u);
    // the rows are staged in blocks: a thousand cost a few statements more than ten, far fewer than one a row
    const auto mil = enviadas(1000);
    EXPECT_GE(mil, dez);
    // The bound allows 100 statements above the cost of ten commitments. One insert for each row
    // would add 990 and fail, while blocks of more than about ten rows stay below it.
    EXPECT_LE(mil, dez + 1000 / 10);
}

}  // namespace
