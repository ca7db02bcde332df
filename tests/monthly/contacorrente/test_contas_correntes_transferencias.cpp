// The current-account types of the transfers to the pension regime (31), the transfer schedules (33, 34),
// the budget revenue anticipations (35) and the management contracts (37, 38) on a temporary installation:
// the application codes of the four types that carry one, the amendment alert, the pension schedule's
// competence and document years (also on a database with two partitions), the creditor of the anticipation,
// the contracts' hint, cancel and keys, bad diary values, and the document against the schema and a
// reference file.
#include <gtest/gtest.h>

#include "InstalacaoContasCorrentes.h"
#include "monthly/RegrasCodigoAplicacao.h"
#include "platform/db/Estatisticas.h"

using namespace qvor;

namespace {

// The chart: one account per type (37 and 38 may not invert their debit balance).
const std::vector<std::string> kContas = {
    "'351200000', 'D', 'S', 31", "'721100000', 'D', 'S', 33", "'722100000', 'D', 'S', 34",
    "'212100000', 'C', 'S', 35", "'812100000', 'D', 'N', 37", "'822100000', 'D', 'N', 38",
};

// Builds diary lines as SQL statements and reads back what a run leaves in the staging tables, the
// memo and the written document. A test calls Monta, then sets options on m if it needs them, then
// calls Gera; without a ComboMesIndex of its own a run here is for March 2026. The text arguments
// of the builders go into the SQL as they are, so a value carries its own quotes ("'1'") and a
// null is a bare NULL.
class Transferencias : public test::InstalacaoContasCorrentes {
protected:
    // Tests call this more than once and reuse the same primary keys, so they count on each call
    // starting without the lines of the one before. The extra entries are whole SQL statements,
    // not only diary lines: one test passes an UPDATE of CADCLI among them.
    void Monta(const std::vector<std::string>& extra) { InstalaComContas(kContas, extra); }
    // A diary line of a type with its full detail; `grupo` and `desdobro` (SQL values) replace the group and
    // split of 31, 33, 34 and 35, `fonte` their source.
    std::string Transf(int pk, const std::string& data, const std::string& credi, const std::string& debit,
                       const std::string& fonte = "'1'", const std::string& grupo = "'110'",
                       const std::string& desdobro = "'000'", const std::string& funcao = "'10'") const {
        // The credit comes before the debit: ("0", "100") is a debit of 100, the natural side of
        // this account. The split goes into both VINCODIGO_DET and VINCODIGO, so the two columns
        // can't disagree in these tests.
        return Lancamento(pk, "351200000", data, 4, credi, debit,
                      "CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO_DET, VINCODIGO",
                      funcao + ", '272', '0001', '2001', " + fonte + ", " + grupo + ", " + desdobro + ", " + desdobro);
    }
    // The parameter `mes` is the month of the transfer schedule and is independent of the month in
    // `data`. The two bodies are fixed at 1 and 2, so details of this type are told apart by
    // source, group, split or schedule month.
    std::string Financeiro(int pk, const std::string& data, const std::string& credi, const std::string& debit,
                           const std::string& fonte = "'1'", const std::string& grupo = "'110'",
                           const std::string& desdobro = "'000'", const std::string& mes = "'3'") const {
        return Lancamento(pk, "721100000", data, 4, credi, debit,
                      "FONGRUPO, VINGRUPO, VINCODIGO_DET, ORGAOCONCESSOR, ORGAORECEBEDOR, MES",
                      fonte + ", " + grupo + ", " + desdobro + ", '1', '2', " + mes);
    }
    // The document year decides the competence: against the fiscal year 2026 the tests expect "00"
    // for 2026 and "01" for 2024 or 2025. A NULL contribution is expected to be staged as "04",
    // the default '02' as "02". The schedule month is fixed at 3.
    std::string Previdenciario(int pk, const std::string& data, const std::string& credi, const std::string& debit,
                               const std::string& fonte = "'1'", const std::string& grupo = "'110'",
                               const std::string& desdobro = "'000'", const std::string& anoDoc = "'2026'",
                               const std::string& contribuicao = "'02'") const {
        return Lancamento(pk, "722100000", data, 4, credi, debit,
                      "FONGRUPO, VINGRUPO, VINCODIGO_DET, ORGAOCONCESSOR, ORGAORECEBEDOR, MES, CODCONTRIBUICAO, ANO_DOC",
                      fonte + ", " + grupo + ", " + desdobro + ", '1', '2', '3', " + contribuicao + ", " + anoDoc);
    }
    // This account has a credit nature, so a normal balance comes from `credi`; callers that swap
    // the two amounts get an inverted one. The contract number, the creditor's number and the date
    // are fixed, which leaves source, group, split, creditor kind and contract year to tell two
    // anticipations apart.
    std::string Antecipacao(int pk, const std::string& data, const std::string& credi, const std::string& debit,
                            const std::string& fonte = "'1'", const std::string& grupo = "'110'",
                            const std::string& desdobro = "'000'", const std::string& tipo = "'1'",
                            const std::string& ano = "'2026'") const {
        return Lancamento(pk, "212100000", data, 4, credi, debit,
                      "FONGRUPO, VINGRUPO, VINCODIGO_DET, NUMCONTRATO, ANO_CONTRATO, FORN_IDENT, FORN_TIPO, DATA_XML",
                      fonte + ", " + grupo + ", " + desdobro + ", '7', " + ano + ", '12345678000190', " + tipo +
                          ", '2026-03-15'");
    }
    // 37 (without a date) or 38 (with the accountability date).
    std::string Contrato(int tipo, int pk, const std::string& data, int ie, const std::string& credi,
                         const std::string& debit, const std::string& contrato = "'5'", const std::string& ano = "'2025'",
                         const std::string& fornTipo = "'2'") const {
        // The column list and the value list grow under the same condition on `tipo`. Changing one
        // without the other would leave the INSERT with unequal numbers of columns and values. A
        // `tipo` other than 37 is taken as 38 for the account, but gets the date only when it is
        // 38.
        return Lancamento(pk, tipo == 37 ? "812100000" : "822100000", data, ie, credi, debit,
                      std::string("CONTR_GESTAO, ANO_CONTR_GESTAO, FORN_TIPO, FORN_IDENT, NDOC, ANO_DOC") +
                          (tipo == 38 ? ", DATA_XML" : ""),
                      contrato + ", " + ano + ", " + fornTipo + ", '12345678901', '15', '2026'" +
                          (tipo == 38 ? ", '2026-03-15'" : ""));
    }
    // The items of one element of the written document (they follow one another).
    static std::string Itens(const std::string& xml, const std::string& elemento) {
        // Takes the text from the first opening tag to the last closing tag, so it is right only
        // while the items of the element are adjacent; anything written between them would be
        // counted too. The last closing tag itself is cut off. An element that is absent gives an
        // empty string, in which any count is 0.
        const auto a = xml.find("<" + elemento + ">");
        const auto b = xml.rfind("</" + elemento + ">");
        return a == std::string::npos || b == std::string::npos ? std::string() : xml.substr(a, b - a);
    }
    // The document without the blanks between its tags.
    static std::string Compacto(const std::string& xml) {
        // Lets a test match several tags in a row without depending on the indentation. Blanks
        // after a '>' go only when a '<' follows, so the text of an element keeps its own: "<a>\n
        // <b> x</b>" becomes "<a><b> x</b>".
        std::string r;
        for (size_t i = 0; i < xml.size(); ++i) {
            if (xml[i] == '>') {
                size_t j = i + 1;
                while (j < xml.size() && (xml[j] == ' ' || xml[j] == '\n' || xml[j] == '\r')) ++j;
                r += '>';
                if (j < xml.size() && xml[j] == '<') {
                    // The loop's own ++i follows, so stopping one before j makes the next turn
                    // start on the '<' and copy it.
                    i = j - 1;
                    continue;
                }
                // Text follows the tag, so i stays on the '>' and the blanks after it are copied
                // one by one in the next turns.
                continue;
            }
            r += xml[i];
        }
        return r;
    }
    // Names the seventh part of a run for March 2026, with the accent in the month. It serves
    // tests that leave the month alone; a run for another month can't be checked with it.
    std::string Arquivo7() const { return (pasta / "BALANCETE-ISOLADO_2026_03_Março_CONTAS-CORRENTES_A.XML_Parte7").string(); }
};

// Group and split of each case, as SQL values, and the code each type stages from them.
struct CasoCodigo {
    // It is a single digit because the expected rows are built as "0" plus this text, the two
    // digits that the source has once staged. A seventh case could use "7", but a two-digit source
    // would break the comparison.
    const char* fonte;  // tells the cases apart
    // Carries its own quotes so that NULL can stand in the same field as a text value. The same
    // holds for the split.
    const char* grupo;
    const char* desdobro;
    const char* codigoComVazio;  // 31 and 35: every code is checked, both blank is an empty key
    const char* codigoSemZeros;  // 33 and 34: "000000" and "999999" are no code
};
// The expected code is not simply group plus split: case 1 turns 001 and 005 into the seven digits
// 1100000, while case 2 joins 110 and "005 " into 110005 without the trailing blank. Cases 4 and 5
// are the two codes on which the types differ, and case 6 shows that a group of 999 alone doesn't
// drop the code, since 999000 is kept by all four.
const CasoCodigo kCasos[] = {
    {"1", "'001'", "'005'", "1100000", "1100000"}, {"2", "'110'", "'005 '", "110005", "110005"},
    {"3", "NULL", "NULL", "", ""},                 {"4", "'000'", "'000'", "000000", ""},
    {"5", "'999'", "'999'", "999999", ""},         {"6", "'999'", "'000'", "999000", "999000"},
};

// Puts the six cases through the four types in one run, 24 lines with different sources within a
// type, and then checks for each type the staged codes, the written items and the messages.
// Because the messages carry the label of their type, one memo serves for all four.
TEST_F(Transferencias, ApplicationCodesOfTheFourTypes) {
    std::vector<std::string> linhas;
    int pk = 1;
    for (const auto& c : kCasos) {
        const std::string f = std::string("'") + c.fonte + "'";
        linhas.push_back(Transf(pk++, "2026-03-10", "0", "10", f, c.grupo, c.desdobro));
        linhas.push_back(Financeiro(pk++, "2026-03-10", "0", "10", f, c.grupo, c.desdobro));
        linhas.push_back(Previdenciario(pk++, "2026-03-10", "0", "10", f, c.grupo, c.desdobro));
        // The amount is a credit here and a debit in the three lines above, which puts each line
        // on the natural side of its account.
        linhas.push_back(Antecipacao(pk++, "2026-03-10", "10", "0", f, c.grupo, c.desdobro));
    }
    Monta(linhas);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << MemoTexto();
    const std::string xml = Le(*arquivo);
    Valida(*arquivo);
    // Taken from the rules themselves, so a change to this wording doesn't break the test, while
    // the text around it stays fixed here.
    const std::string desdobro = monthly::codigo_aplicacao::TextoDesdobroInvalido();
    // One row for each coded type. The labels are compared as written, including the two blanks
    // before the dash of type 34, and they differ from the names used in the "ERRO TAG" lines
    // further down.
    struct Tipo {
        const char* tabela;
        const char* elemento;
        const char* rotulo;
        bool checaTodos;
    } tipos[] = {
        {"ZMV_CCR_TRANSFPREVIDENC", "TransferenciaPrevidenciaria", "(31)TRANSFERENCIAPREVIDENCIARIA - ERRO: ", true},
        {"ZMV_CCR_CROTRANFIN", "CronogramaTransferenciasFinanceiras", "(33)CRONOGRAMATRANSFERENCIAFINANCEIRAS - ERRO: ", false},
        {"ZMV_CCR_CROTRANPREV", "CronogramaTransferenciasPrevidenciarias", "(34)CRONOGRAMATRANSFPREV  - ERRO: ", false},
        {"ZMV_CCR_ANTECRECEITA", "AntecipacaoReceitaOrcamentaria", "(35)ANTECRECEITAOR - ERRO: ", true},
    };
    // Sources run from 01 to 06 in the order of the cases, so the list built here matches the
    // order of the query below.
    for (const auto& t : tipos) {
        SCOPED_TRACE(t.tabela);
        std::vector<std::string> esperado;
        int comCodigo = 0;
        for (const auto& c : kCasos) {
            const std::string codigo = t.checaTodos ? c.codigoComVazio : c.codigoSemZeros;
            esperado.push_back(std::string("0") + c.fonte + "=" + codigo);
            // Types 31 and 35 reach 5 here, every case but the one with both blank. Types 33 and
            // 34 reach 3, as 000000 and 999999 are dropped as well.
            if (!codigo.empty()) ++comCodigo;
        }
        // COALESCE makes a null code and an empty one equal, so this checks that there is no code
        // and not how its absence is stored.
        EXPECT_EQ(Todas(std::string("SELECT FONTERECURSOS || '=' || COALESCE(CODIGOAPLICACAO, '') FROM ") + t.tabela +
                        " ORDER BY FONTERECURSOS"),
                  esperado);
        // the item leaves out a blank code
        EXPECT_EQ(Ocorrencias(Itens(xml, t.elemento), "<CodigoAplicacao>"), comCodigo);
        // both checks run on "001" and its split
        const std::string r = t.rotulo;
        // The message quotes the group as read from the diary, 001, although the staged code
        // starts with 110.
        EXPECT_TRUE(NoMemo(r + "GRUPO DO VINCULO 001INVÁLIDO PARA O MURAVE"));
        EXPECT_TRUE(NoMemo(r + "VINCULO 001 005" + desdobro));
        // the split check receives the split as read
        EXPECT_TRUE(NoMemo(r + "VINCULO 110 005 " + desdobro));
        // a group the list refuses
        EXPECT_TRUE(NoMemo(r + "GRUPO DO VINCULO 999INVÁLIDO PARA O MURAVE"));
        // "000000" and "999999" are checked by 31 and 35 only
        EXPECT_EQ(NoMemo(r + "GRUPO DO VINCULO 000INVÁLIDO PARA O MURAVE"), t.checaTodos);
        // Case 6 also has the group 999, but with the split 000. Naming 999 twice therefore
        // singles out case 5, the one that types 33 and 34 leave unchecked.
        EXPECT_EQ(NoMemo(r + "VINCULO 999 999" + desdobro), t.checaTodos);
    }
    // both blank is an empty key of 31 and 35 only
    EXPECT_TRUE(NoMemo("ERRO TAG: (31)TRANSFERENCIAPREVIDENCIARIA"));
    // The name after the number is another one than in the error label of this type above, so
    // neither text can be derived from the other.
    EXPECT_TRUE(NoMemo("ERRO TAG: (35)ANTECIPACAORECEITAORCAMENTARIA"));
    EXPECT_FALSE(NoMemo("ERRO TAG: (33)CRONOGRAMATRANSFERENCIASFINANCEIRAS"));
    EXPECT_FALSE(NoMemo("ERRO TAG: (34)CRONOGRAMATRANSFERENCIAPREVIDENCIARIA"));
    // Case 3 is the only one with a null group and split. One line from type 31 and one from type
    // 35 make 2; types 33 and 34 would raise it to 4 if they treated the blank code as an empty
    // key.
    EXPECT_EQ(VezesNoMemo("**Campo Grupo do Código de Aplicação (VINGRUPO) não pode ser vazio"), 2);
    EXPECT_EQ(VezesNoMemo("**Campo Desdobro do Código de Aplicação (VINCODIGO) não pode ser vazio"), 2);
    for (const char* r : {"(31)TransferenciaPrevidenciaria", "(33)CronogramaTransferenciasFinanceiras",
                          "(34)CronogramaTransferenciasPrevidenciarias", "(35)AntecipaçãoReceitaOrçamentária"})
        EXPECT_EQ(Estado(r), monthly::kEstadoErros) << r;
}

// One run with all six types, compared as a whole with a reference file and then in detail in the
// tables. February lines give opening balances and March lines the movement. Type 31 alone has a
// stored February row, so the others with an earlier balance must report it as not found.
TEST_F(Transferencias, PartSevenMatchesTheReferenceFile) {
    Monta({Transf(1, "2026-02-10", "0", "100"), Transf(11, "2026-03-05", "0", "0"),
           Transf(2, "2026-03-10", "30", "10", "'7'"),
           Financeiro(3, "2026-02-10", "0", "40"), Financeiro(4, "2026-03-11", "0", "5"),
           Previdenciario(5, "2026-03-12", "0", "8", "'1'", "NULL", "NULL", "'2025'", "NULL"),
           Antecipacao(6, "2026-02-12", "50", "0"), Antecipacao(7, "2026-03-13", "5", "0"),
           Contrato(37, 8, "2026-02-14", 4, "0", "20"), Contrato(37, 9, "2026-03-14", 4, "0", "2"),
           Contrato(38, 10, "2026-03-15", 4, "0", "3"),
           Armazenado("ZMV_CCR_TRANSFPREVIDENC", 900, "02", "FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, FONTERECURSOS, CODIGOAPLICACAO",
                      "'10', '272', '0001', '2001', '01', '110000'", "351200000", "100")});
    // The lines cover three shapes of type 31 and 33 at least: an opening balance with a zero line
    // in the month, a detail that exists only in the month, and an opening balance with a
    // movement.
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << MemoTexto();
    EXPECT_EQ(arquivo->string(), Arquivo7());
    Valida(*arquivo);
    // The reference carries the name of the month without the accent, unlike the file the run
    // writes, so the two names can't be built from one another.
    ComparaReferencia(*arquivo, "BALANCETE-ISOLADO_2026_03_Marco_CONTAS-CORRENTES_A_Parte7_Transferencias.XML");
    // February's debit of 100 is the opening balance and the March line of 0 leaves it at 100 on
    // the debit side. The month filter keeps out the stored February row, which has the same keys,
    // and the source filter keeps out the detail of source 7.
    EXPECT_EQ(Um("SELECT FUNCAO || '/' || ACAO || '/' || FONTERECURSOS || '/' || CODIGOAPLICACAO || '/' || SALDOINICIAL || "
                 "NATINICIAL || '/' || SALDOFINAL || NATFINAL FROM ZMV_CCR_TRANSFPREVIDENC WHERE MES = '03' AND "
                 "FONTERECURSOS = '01'"),
              "10/2001/01/110000/100.00D/100.00D");
    // 40 from February plus 5 in March gives 45. MESCROTRANFIN is the month of the schedule as it
    // came from the diary, while MES is the month of the run in two digits.
    EXPECT_EQ(Um("SELECT ORGAOCONCESSOR || '/' || ORGAORECEBEDOR || '/' || MESCROTRANFIN || '/' || MES || '/' || "
                 "SALDOINICIAL || '/' || SALDOFINAL FROM ZMV_CCR_CROTRANFIN"),
              "1/2/3/03/40.00/45.00");
    // The document year 2025 lies before the fiscal year and gives the competence 01, the null
    // contribution gives 04, and a null group and split leave no code. NULLIF and COALESCE turn
    // both an empty and a null code into "sem".
    EXPECT_EQ(Um("SELECT CODIGOCONTRIBUICAO || '/' || EXERCICIOCOMPETENCIA || '/' || MESCROTRANPREV || '/' || "
                 "COALESCE(NULLIF(CODIGOAPLICACAO, ''), 'sem') FROM ZMV_CCR_CROTRANPREV"),
              "04/01/3/sem");
    EXPECT_EQ(Um("SELECT TIPOCREDOR || '/' || NUMEROCREDOR || '/' || NUMEROCONTRATO || '/' || ANOCONTRATO || '/' || DATA "
                 "FROM ZMV_CCR_ANTECRECEITA"),
              "01/12345678000190/7/2026/2026-03-15");
    EXPECT_EQ(Um("SELECT DATAPRESTACAOCONTAS || '/' || TIPOCREDOR FROM ZMV_CCR_PCCONTRATOSGESTAO"), "2026-03-15/02");
    // 31 finds its row of February with the same balance (its key with code and source as staged); the other
    // types were not stored before
    const auto memo = Memo();
    // The colon belongs to the prefix of a finding, so other lines about type 31 don't count.
    // Source 7 ends with 30 of credit against 10 of debit, and gives no finding either, since its
    // account is set up with 'S' and may invert.
    EXPECT_TRUE(std::none_of(memo.begin(), memo.end(), [](const std::string& l) {
        return l.rfind("TRANSFERENCIAPREVIDENCIARIA(31):", 0) == 0;
    })) << MemoTexto();
    // The amount named is the balance the diary had before March, 40.00, not the closing 45.00.
    EXPECT_TRUE(NoMemo("CRONOGRAMATRANSFERENCIASFINANCEIRAS(33): CRONOGRAMA TRANSF. FINANC. >= ORGÃO CONCESSOR: 1, ORGÃO "
                       "RECEBEDOR: 2, CÓDIGO DE APLICAÇÃO: 110000, FONTE DE RECURSO: 01, MÊS REF.: 3, CONTA CONTABIL: "
                       "721100000, ENTIDADE QVOR: 1 COM SALDO DE 40.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"))
        << MemoTexto();
    EXPECT_TRUE(NoMemo("CONTRATOSGESTAO(37): CONTRATO >= NUMERO: 5/2025, TIPO CREDOR: 02, NUMERO CREDOR: 12345678901, "
                       "EMPENHO >= NUMERO: 15/2026, CONTA CONTABIL: 812100000, ENTIDADE QVOR: 1 COM SALDO DE 20.00 E NÃO "
                       "ENCONTRANDO NO XML ANTERIOR!"));
}

// The two lines differ only in the function, 10 and 12, and in the amount. They are two details
// with two staged rows but a single amendment code, so the list in the memo must hold that code
// once.
TEST_F(Transferencias, AmendmentCodeIsAlertedOnceAndStoredOnce) {
    Monta({Transf(1, "2026-03-10", "0", "10", "'1'", "'800'", "'1234'", "'10'"),
           Transf(2, "2026-03-10", "0", "20", "'1'", "'800'", "'1234'", "'12'")});
    ASSERT_TRUE(Gera()) << MemoTexto();
    EXPECT_EQ(Todas("SELECT CODIGOAPLICACAO FROM ZMV_CCR_TRANSFPREVIDENC"),
              (std::vector<std::string>{"8001234", "8001234"}));
    // The search needs the full line, its trailing blank included. Counting from the alert onwards
    // leaves out any mention of the code earlier in the memo.
    const auto memo = Memo();
    const auto alerta = std::find(memo.begin(), memo.end(),
                                  "Alerta: Não foi encontrado cadastro de Emenda Parlamentar para os códigos de aplicação "
                                  "abaixo: ");
    // The iterator is the start of the count below, so the test has to stop here when the alert
    // isn't there.
    ASSERT_NE(alerta, memo.end()) << MemoTexto();
    EXPECT_EQ(std::count(alerta, memo.end(), "8001234"), 1);
}

// The pension transfer's own texts: the balance not found in a stored month (with the system's ",FONTE") and the
// closing months' detail line (source before the application code).
TEST_F(Transferencias, PensionTransferFindingAndDetailLines) {
    // The missing February row is reported with the diary's 100.00, the balance before the March
    // line.
    Monta({Transf(1, "2026-02-10", "0", "100"), Transf(2, "2026-03-10", "0", "10")});
    Gera();
    EXPECT_EQ(VezesNoMemo("TRANSFERENCIAPREVIDENCIARIA(31): TRANSF. PREVIDÊNCIARIA >= FUNÇÃO: 10, SUBFUNÇÃO: 272, PROGRAMA: "
                          "0001, AÇÃO: 2001, CÓDIGO DE APLICAÇÃO: 110000,FONTE DE RECURSO: 01, CONTA CONTABIL: 351200000, "
                          "ENTIDADE QVOR: 1 COM SALDO DE 100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"),
              1)
        << MemoTexto();

    // The two details cancel out on the account, 10 of debit on source 1 against 10 of credit on
    // source 2. The account ends at zero while its details don't, and that is what the detail
    // check lists. The zero-value line of account 999 on 31 December is part of every set-up for
    // month 13 in these tests.
    Monta({Transf(1, "2026-06-10", "0", "10", "'1'"), Transf(2, "2026-06-11", "10", "0", "'2'"),
           Lancamento(3, "999", "2026-12-31", 34, "0", "0")});
    // The index counts from zero: 12 is month 13, as 4 is month 5 further down. It is set between
    // Monta and Gera.
    m->ComboMesIndex = 12;
    m->VERIFICA_DETALHAMENTO = true;
    Gera();
    EXPECT_TRUE(NoMemo("ERRO TAG: (31)TRANSFERENCIAPREVIDENCIARIA ")) << MemoTexto();
    for (const char* linha : {"CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 351200000; FUNÇÃO: 10; SUBFUNÇÃO: 272; PROGRAMA: 0001; "
                              "PROJATIV: 2001; FONTE: 1; VINCULO: 110.000 == SALDO: 10.00",
                              "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 351200000; FUNÇÃO: 10; SUBFUNÇÃO: 272; PROGRAMA: 0001; "
                              "PROJATIV: 2001; FONTE: 2; VINCULO: 110.000 == SALDO: -10.00"})
        EXPECT_EQ(VezesNoMemo(linha), 1) << linha;
}

// Every type with an application code feeds the amendment list after its item.
TEST_F(Transferencias, EachCodedTypeRecordsItsAmendmentCode) {
    // The amendment code comes from the same group and split in each line, 800 and 1234. The type
    // 35 line is a credit to suit its account, the other three are debits.
    const struct {
        const char* tipo;
        std::string linha;
    } casos[] = {
        {"31", Transf(1, "2026-03-10", "0", "10", "'1'", "'800'", "'1234'")},
        {"33", Financeiro(1, "2026-03-10", "0", "10", "'1'", "'800'", "'1234'")},
        {"34", Previdenciario(1, "2026-03-10", "0", "10", "'1'", "'800'", "'1234'")},
        {"35", Antecipacao(1, "2026-03-10", "10", "0", "'1'", "'800'", "'1234'")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Each type is installed alone, so the alert can come from no other type. With all four in
        // one run a single working type would hide three that record nothing.
        Monta({c.linha});
        Gera();
        const auto memo = Memo();
        const auto alerta = std::find(memo.begin(), memo.end(),
                                      "Alerta: Não foi encontrado cadastro de Emenda Parlamentar para os códigos de "
                                      "aplicação abaixo: ");
        ASSERT_NE(alerta, memo.end()) << MemoTexto();
        EXPECT_EQ(std::count(alerta, memo.end(), "8001234"), 1);
    }
}

// A document year before 2026 is reduced to the competence 01, so 2024 and 2025 look the same in
// the row yet stay separate rows. The February balance is expected on the first of them only. Both
// ways of laying out the database must give the same rows in the same order.
TEST_F(Transferencias, PensionScheduleKeysTheCompetenceAndOpensOnlyTheFirstDocumentYear) {
    for (const bool duasParticoes : {false, true}) {
        SCOPED_TRACE(duasParticoes ? "two partitions" : "one partition");
        // Chosen before Monta, which then builds the installation in that form.
        DuasParticoes(duasParticoes);
        // one detail with lines of two earlier document years (before and in March), one of the fiscal year
        Monta({Previdenciario(1, "2026-02-10", "0", "100", "'1'", "'110'", "'000'", "'2024'"),
               Previdenciario(2, "2026-02-11", "0", "50", "'1'", "'110'", "'000'", "'2025'"),
               Previdenciario(3, "2026-03-10", "0", "10", "'1'", "'110'", "'000'", "'2024'"),
               Previdenciario(4, "2026-03-11", "0", "20", "'1'", "'110'", "'000'", "'2025'"),
               Previdenciario(5, "2026-03-12", "0", "7", "'1'", "'110'", "'000'", "'2026'", "NULL")});
        auto arquivo = Gera();
        ASSERT_TRUE(arquivo) << MemoTexto();
        // The 2024 row opens with the February 100 and moves by 10, hence 110. The 2025 row is
        // expected to open at 0.00 and end at its March 20. The 2026 row has the competence 00
        // and, with no contribution in the diary, the code 04. Ordering by the primary key checks
        // the order of staging too.
        EXPECT_EQ(Todas("SELECT EXERCICIOCOMPETENCIA || '/' || CODIGOCONTRIBUICAO || '/' || SALDOINICIAL || '/' || "
                        "MOVIMENTODEBITO || '/' || SALDOFINAL FROM ZMV_CCR_CROTRANPREV ORDER BY PK_ZMV_CCR_CROTRANPREV"),
                  (std::vector<std::string>{"01/02/100.00/10.00/110.00", "01/02/0.00/20.00/20.00", "00/04/0.00/7.00/7.00"}));
        const std::string itens = Itens(Le(*arquivo), "CronogramaTransferenciasPrevidenciarias");
        EXPECT_EQ(Ocorrencias(itens, "<ExercicioCompetencia>01</ExercicioCompetencia>"), 2);
        // The document writes the contribution without its leading zero, while the table holds
        // "04".
        EXPECT_EQ(Ocorrencias(itens, "<CodigoContribuicao>4</CodigoContribuicao>"), 1);
        // The three rows share one application code, and each item still carries it.
        EXPECT_EQ(Ocorrencias(itens, "<CodigoAplicacao>110000</CodigoAplicacao>"), 3);
        Valida(*arquivo);
    }
}

// With VINC_MURAVE at 'N' the code is neither checked, staged nor written, and it must not take
// part in the search of the stored month. The February row holds 999000, so a search that used the
// code would miss it. The stored 100.01 against the diary's 100.00 makes a successful search
// visible through the difference it reports.
TEST_F(Transferencias, PensionScheduleWithoutTheSwitchHasNoCodeAndSearchesTheStoredMonthWithout) {
    // a row stored with a code (a run with the switch on) and the balance the diary had then
    Monta({"UPDATE CADCLI SET VINC_MURAVE = 'N'",
           Previdenciario(1, "2026-02-10", "0", "100", "'1'", "'999'", "'000'"),
           Previdenciario(2, "2026-03-10", "0", "10", "'1'", "'999'", "'000'"),
           Armazenado("ZMV_CCR_CROTRANPREV", 900, "02",
                      "ORGAOCONCESSOR, ORGAORECEBEDOR, FONTERECURSOS, CODIGOAPLICACAO, CODIGOCONTRIBUICAO, "
                      "EXERCICIOCOMPETENCIA, MESCROTRANPREV",
                      "1, 2, '01', '999000', '02', '00', 3", "722100000", "100.01")});
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << MemoTexto();
    // The month filter is needed because the stored February row, which does have a code, lies in
    // the same table.
    EXPECT_EQ(Um("SELECT COALESCE(NULLIF(CODIGOAPLICACAO, ''), 'sem') || '/' || SALDOINICIAL FROM ZMV_CCR_CROTRANPREV WHERE MES = '03'"),
              "sem/100.00");
    EXPECT_EQ(Le(*arquivo).find("<CodigoAplicacao>"), std::string::npos);
    // The group 999 is refused when the switch is on, as the codes test shows, so the missing line
    // proves that the check was skipped and not merely passed.
    EXPECT_FALSE(NoMemo("(34)CRONOGRAMATRANSFPREV  - ERRO: GRUPO DO VINCULO 999INVÁLIDO PARA O MURAVE"));
    // The text goes from the bodies straight to the source: without the switch the finding leaves
    // out the application code as well.
    EXPECT_TRUE(NoMemo("CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS(34): SALDO DO XML ANTERIOR (100.01) DIFERENTE DO SALDO DO "
                       "DIÁRIO (100.00) PARA O CRONOGRAMA TRANSF. PREV. >= ORGÃO CONCESSOR: 1, ORGÃO RECEBEDOR: 2, FONTE "
                       "DE RECURSO: 01, MÊS REF.: 3, EXERCICIO COMPETENCIA : 00, CONTA CONTABIL: 722100000, ENTIDADE "
                       "QVOR: 1!"))
        << MemoTexto();
}

// First the element chosen for each creditor kind, then the closing check. Kind 1 gives a CNPJ, 2
// a CPF, 3 and 10 a special identification, and 5 or a blank the generic one; the attribute has
// two digits, or is empty for the blank.
TEST_F(Transferencias, AnticipationCreditorByKindAndNoZeroBalanceListing) {
    struct Caso {
        const char* tipo;
        const char* filho;
    } casos[] = {{"'1'", "<gen:CNPJ Tipo=\"01\">"},
                 {"'2'", "<gen:CPF Tipo=\"02\">"},
                 {"'3'", "<gen:IdentificacaoEspecial Tipo=\"03\">"},
                 {"'10'", "<gen:IdentificacaoEspecial Tipo=\"10\">"},
                 {"'5'", "<gen:InscricaoGenerica Tipo=\"05\">"},
                 {"' '", "<gen:InscricaoGenerica Tipo=\"\">"}};
    std::vector<std::string> linhas;
    int pk = 1;
    for (const auto& c : casos) {
        // the contract year tells the anticipations apart
        linhas.push_back(Antecipacao(pk, "2026-03-10", "10", "0", "'1'", "'110'", "'000'", c.tipo,
                                     "'" + std::to_string(2000 + pk) + "'"));
        // Increased apart from the call above because pk is used twice there: as the key of the
        // line and in the contract year, 2001 for the first and 2006 for the last.
        ++pk;
    }
    Monta(linhas);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << MemoTexto();
    const std::string itens = Itens(Le(*arquivo), "AntecipacaoReceitaOrcamentaria");
    // Each opening tag includes its attribute, so kinds 3 and 10, which share an element, are
    // still counted apart.
    for (const auto& c : casos) EXPECT_EQ(Ocorrencias(itens, c.filho), 1) << c.filho;
    // One date for each of the six anticipations, whatever the creditor kind.
    EXPECT_EQ(Ocorrencias(itens, "<Data>2026-03-15</Data>"), 6);
    EXPECT_TRUE(NoMemo("**Campo Tipo do Fornecedor (FORN_TIPO) não pode ser vazio") == false);  // blank, not null
    EXPECT_EQ(Estado("(35)AntecipaçãoReceitaOrçamentária"), monthly::kEstadoGerado);  // the listing found no line
    Valida(*arquivo);

    // month 13: an account whose balance is zero with details that are not: 33 lists them, 34 and 35 never
    Monta({Financeiro(1, "2026-06-10", "0", "10", "'1'"), Financeiro(2, "2026-06-11", "10", "0", "'2'"),
           Previdenciario(3, "2026-06-10", "0", "10", "'1'"), Previdenciario(4, "2026-06-11", "10", "0", "'2'"),
           Antecipacao(5, "2026-06-10", "0", "10", "'1'"), Antecipacao(6, "2026-06-11", "10", "0", "'2'"),
           Lancamento(7, "999", "2026-12-31", 34, "0", "0")});
    // For each of the three types the details are 10 against -10 on one account, the same
    // situation in which type 33 must speak up and types 34 and 35 must stay silent.
    m->ComboMesIndex = 12;
    m->VERIFICA_DETALHAMENTO = true;
    ASSERT_TRUE(Gera()) << MemoTexto();
    EXPECT_TRUE(NoMemo("ERRO TAG: (33)CRONOGRAMATRANSFERENCIASFINANCEIRAS "));
    EXPECT_TRUE(NoMemo("CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 721100000; ORGÃO CONCESSOR: 1; ORGÃO RECEBEDOR: 2; MÊS: 3; "
                       "FONTE: 1; VINCULO: 110.000 == SALDO: 10.00"));
    // Looks at every line of the memo for the start of the heading alone, so a listing under any
    // name of these two types would be noticed.
    for (const auto& l : Memo()) {
        EXPECT_EQ(l.find("ERRO TAG: (34)"), std::string::npos) << l;
        EXPECT_EQ(l.find("ERRO TAG: (35)"), std::string::npos) << l;
    }
    // Only type 33 lists its details, so the note that introduces such a list appears once.
    EXPECT_EQ(VezesNoMemo("OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS "), 1);
}

// Covers what types 37 and 38 share: the hint appears once however many rows are inverted, in a
// version for month 13 and one for the ordinary months, the contract and its year are compared as
// separate values, and the creditor is written in one form.
TEST_F(Transferencias, ContractsHintOnceKeysAsTuplesAndCreditorDirectlyUnderCredor) {
    // This one points to the closing entries (LANÇAMENTO FINAL) and the next to the routine
    // entries (LANÇAMENTO ROTINA). The rest of the two texts is equal, so a test must look for
    // both to know that the right one was chosen.
    const std::string hint13 =
        "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO FINAL > VERIFICAÇÃO E AJUSTE DE SALDOS "
        "<CONTRATOS>\" E EFETUE OS DEVIDOS ACERTOS";
    const std::string hint5 =
        "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E AJUSTE DE SALDOS "
        "<CONTRATOS>\" E EFETUE OS DEVIDOS ACERTOS";
    // two inverted rows of 37 in month 13: one hint, before the asterisks
    Monta({Contrato(37, 1, "2026-12-31", 33, "5", "0", "'5'"), Contrato(37, 2, "2026-12-31", 33, "6", "0", "'6'"),
           Lancamento(3, "999", "2026-12-31", 34, "0", "0")});
    m->ComboMesIndex = 12;
    const auto fechamento = Gera();
    // Inverted balances are findings and not failures: the state becomes one of errors, yet the
    // document is written and can be validated below.
    ASSERT_TRUE(fechamento) << MemoTexto();
    EXPECT_EQ(VezesNoMemo(hint13), 1);
    EXPECT_EQ(VezesNoMemo(hint5), 0);
    auto memo = Memo();
    auto it = std::find(memo.begin(), memo.end(), hint13);
    ASSERT_NE(it, memo.end());
    // Makes sure that there is a line after the hint before it is read.
    ASSERT_NE(it + 1, memo.end());
    EXPECT_EQ(*(it + 1), std::string(101, '*'));
    EXPECT_EQ(Estado("(37)ContratosGestao"), monthly::kEstadoErros);
    // Month 13 is checked against a schema of its own, so the name is passed here instead of
    // relying on the default.
    Valida(*fechamento, "MURAVE_CONTASCORRENTES_13_2026_A.XSD");

    // month 5: the routine hint of 38; contracts 1/23 and 12/3 each open with their own earlier balance
    Monta({Contrato(38, 1, "2026-04-10", 4, "0", "100", "'1'", "'23'"), Contrato(38, 2, "2026-04-11", 4, "0", "7", "'12'", "'3'"),
           Contrato(38, 3, "2026-05-10", 4, "200", "0", "'1'", "'23'"), Contrato(38, 4, "2026-05-11", 4, "1", "0", "'12'", "'3'"),
           Contrato(37, 5, "2026-05-12", 4, "0", "9")});
    // Month 5, so the April lines are the earlier balance and the May lines the movement.
    m->ComboMesIndex = 4;
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << MemoTexto();
    // Contract 1/23 ends inverted and triggers the hint; 12/3 stays on its natural side.
    EXPECT_EQ(VezesNoMemo(hint5), 1);
    // Joined without a separator, contract 1 of 23 and contract 12 of 3 would both read "123" and
    // share a balance. Kept apart, the first goes from 100 D with a credit of 200 to 100 C, and
    // the second from 7 D with a credit of 1 to 6 D.
    EXPECT_EQ(Todas("SELECT NUMEROCONTRATO || '/' || ANOCONTRATO || '/' || SALDOINICIAL || NATINICIAL || '/' || SALDOFINAL || "
                    "NATFINAL FROM ZMV_CCR_PCCONTRATOSGESTAO ORDER BY NUMEROCONTRATO"),
              (std::vector<std::string>{"1/23/100.00D/100.00C", "12/3/7.00D/6.00D"}));
    const std::string xml = Compacto(Le(*arquivo));
    // Two rows of type 38 and one of type 37 make 3. The blanks between the tags are removed
    // first, so the creditor can be matched as one text.
    EXPECT_EQ(Ocorrencias(xml, "<Credor Tipo=\"02\"><gen:Numero>12345678901</gen:Numero></Credor>"), 3);
    // Creditor kind 2 becomes a CPF element in type 35; in the contracts the number stands
    // directly under Credor.
    EXPECT_EQ(xml.find("<gen:CPF"), std::string::npos);
}

// A management contract's row is found in the stored month by all six of its keys: a stored row that differs in
// any one of them is not the row's, whose balance is then found nowhere; the same keys give the comparison.
TEST_F(Transferencias, ManagementContractIsFoundInTheStoredMonthByAllItsKeys) {
    // In the same order as the values of `chave`, since the loop below replaces a value by its
    // position.
    const char* const colunas = "NUMEROCREDOR, TIPOCREDOR, NUMEROCONTRATO, ANOCONTRATO, NUMEROEMPENHO, ANOEMPENHO";
    const std::vector<std::string> chave{"'12345678901'", "'02'", "'5'", "'2025'", "'15'", "'2026'"};
    // The end shared by both findings. It names the keys of the diary's row, so it stays the same
    // whichever key of the stored row is changed.
    const std::string d = "5/2025, TIPO CREDOR: 02, NUMERO CREDOR: 12345678901, EMPENHO >= NUMERO: 15/2026, CONTA "
                          "CONTABIL: 812100000, ENTIDADE QVOR: 1";
    const std::string naoEncontrado =
        "CONTRATOSGESTAO(37): CONTRATO >= NUMERO: " + d + " COM SALDO DE 7.00 E NÃO ENCONTRANDO NO XML ANTERIOR!";
    const std::string difere = "CONTRATOSGESTAO(37): SALDO DO XML ANTERIOR (9.00) DIFERENTE DO SALDO DO DIÁRIO (7.00) PARA O "
                               "CONTRATO >= NUMERO: " + d + "!";
    // Starts at -1, where no position matches and the stored row has all the keys of the diary's;
    // 0 to 5 then change one key each to '9', a value that none of the keys has. The cast keeps
    // the comparison signed, because -1 against an unsigned size would end the loop at once.
    for (int outra = -1; outra < static_cast<int>(chave.size()); ++outra) {
        SCOPED_TRACE(outra < 0 ? std::string("todas iguais") : std::string("difere em ") + std::to_string(outra));
        std::string valores;
        for (int j = 0; j < static_cast<int>(chave.size()); ++j)
            valores += (j ? ", " : "") + (j == outra ? std::string("'9'") : chave[j]);
        // The stored balance is 9 and the diary's is 7. Finding the row must therefore report a
        // difference, and not finding it a missing balance, so no outcome is silent.
        Monta({Contrato(37, 1, "2026-02-10", 4, "0", "7"), Contrato(37, 2, "2026-03-10", 4, "0", "1"),
               Armazenado("ZMV_CCR_CONTRATOSGESTAO", 900, "02", colunas, valores, "812100000", "9")});
        Gera();
        // The two expectations exclude one another: with equal keys only the difference appears,
        // with one changed key only the missing balance.
        EXPECT_EQ(VezesNoMemo(naoEncontrado), outra < 0 ? 0 : 1) << MemoTexto();
        EXPECT_EQ(VezesNoMemo(difere), outra < 0 ? 1 : 0) << MemoTexto();
    }
}

// Type 38's own finding texts: the inverted balance with its routine solution, the balance not found in the
// stored month, the stored balance that differs.
TEST_F(Transferencias, FindingTextsOfTheContractsAccountability) {
    // Unlike the text of type 37, this one names the accountability date between the commitment
    // and the account.
    const std::string d =
        "5/2025, TIPO CREDOR: 02, NUMERO CREDOR: 12345678901, EMPENHO >= NUMERO: 15/2026, DATA DA PRESTAÇÃO: 2026-03-15, "
        "CONTA CONTABIL: 822100000, ENTIDADE QVOR: 1";
    const std::string rotina = "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E "
                               "AJUSTE DE SALDOS <CONTRATOS>\" E EFETUE OS DEVIDOS ACERTOS";
    // Builds a stored February row in which only the contract and the balance vary. Contract '5'
    // is that of the diary lines and '9' belongs to no line.
    auto armazenado = [&](const char* contrato, const char* saldo) {
        return Armazenado("ZMV_CCR_PCCONTRATOSGESTAO", 900, "02",
                          "NUMEROCREDOR, TIPOCREDOR, NUMEROCONTRATO, ANOCONTRATO, NUMEROEMPENHO, ANOEMPENHO, DATAPRESTACAOCONTAS",
                          std::string("'12345678901', '02', '") + contrato + "', '2025', '15', '2026', '2026-03-15'",
                          "822100000", saldo);
    };
    // The texts in `presentes` must appear exactly once and those in `ausentes` not at all. The
    // hint is in the first list for the inverted balance and in the second for the other two, as
    // it belongs to inverted balances only.
    struct Caso {
        const char* oque;
        std::vector<std::string> diario;
        std::vector<std::string> presentes, ausentes;
    } casos[] = {
        {"inverted",
         {Contrato(38, 1, "2026-03-10", 4, "5", "0")},
         {"PRESTACAOCONTASCONTRATOSGESTAO(38): CONTRATO >= NUMERO: " + d + " COM SALDO FINAL DE 5.00 INVERTIDO EM RELAÇÃO A "
          "SUA NATUREZA!",
          rotina},
         {}},
        {"not found",
         {Contrato(38, 1, "2026-02-10", 4, "0", "7"), Contrato(38, 2, "2026-03-10", 4, "0", "1"), armazenado("9", "7")},
         {"PRESTACAOCONTASCONTRATOSGESTAO(38): CONTRATO >= NUMERO: " + d + " COM SALDO DE 7.00 E NÃO ENCONTRANDO NO XML "
          "ANTERIOR!"},
         {rotina}},
        {"differs",
         {Contrato(38, 1, "2026-02-10", 4, "0", "7"), Contrato(38, 2, "2026-03-10", 4, "0", "1"), armazenado("5", "9")},
         {"PRESTACAOCONTASCONTRATOSGESTAO(38): SALDO DO XML ANTERIOR (9.00) DIFERENTE DO SALDO DO DIÁRIO (7.00) PARA O "
          "CONTRATO >= NUMERO: " + d + "!"},
         {rotina}},
    };
    // In "not found" the stored balance equals the diary's 7 and only the contract differs; in
    // "differs" the contract is the same and only the balance is 9. Each case thus has a single
    // cause.
    for (const auto& c : casos) {
        Monta(c.diario);
        Gera();
        for (const auto& l : c.presentes) EXPECT_EQ(VezesNoMemo(l), 1) << c.oque << ": " << l << "\n" << MemoTexto();
        for (const auto& l : c.ausentes) EXPECT_EQ(VezesNoMemo(l), 0) << c.oque << ": " << l;
        // Each of the three findings is enough by itself to put the type in the state of errors.
        EXPECT_EQ(Estado("(38)PrestacaoContasContratosGestao"), monthly::kEstadoErros) << c.oque;
    }
}

// The anticipation's date is part of its stored key: the February row of the same date is found with its
// balance, one of another date is another anticipation.
TEST_F(Transferencias, AnticipationStoredRowFoundByItsDate) {
    const std::string naoEncontrado =
        "ANTECIPACAORECEITAORCAMENTARIA(35): ANTECIPAÇÃO RECEITA >= CONTRATO: 7/2026, FONTE DE RECURSO: 01, CÓDIGO DE "
        "APLICAÇÃO: 110000, DATA: 2026-03-15, TIPO CREDOR: 01, NUMERO CREDOR: 12345678000190, CONTA CONTABIL: 212100000, "
        "ENTIDADE QVOR: 1 COM SALDO DE 50.00 E NÃO ENCONTRANDO NO XML ANTERIOR!";
    // The first element names the pair type, from which the type of the list is deduced; the
    // second then needs only its braces. The number is how often the missing balance must be
    // reported: none for the same date, one for the day before.
    for (const auto& [data, vezes] : {std::pair<const char*, int>{"2026-03-15", 0}, {"2026-03-14", 1}}) {
        SCOPED_TRACE(data);
        Monta({Antecipacao(1, "2026-02-12", "50", "0"), Antecipacao(2, "2026-03-13", "5", "0"),
               Armazenado("ZMV_CCR_ANTECRECEITA", 900, "02",
                          "NUMEROCREDOR, TIPOCREDOR, FONTERECURSOS, CODIGOAPLICACAO, NUMEROCONTRATO, ANOCONTRATO, DATA",
                          std::string("'12345678000190', '01', '01', '110000', '7', '2026', '") + data + "'", "212100000",
                          "50")});
        Gera();
        EXPECT_EQ(VezesNoMemo(naoEncontrado), vezes) << MemoTexto();
        // The stored 50 equals the diary's balance, so no difference may be reported for either
        // date.
        for (const auto& l : Memo()) EXPECT_EQ(l.find("ANTECIPACAORECEITAORCAMENTARIA(35): SALDO DO XML"), std::string::npos) << l;
    }
}

// The accountability date of 38 is part of its detail: a stored row of another date is another detail, a line
// without a date is staged and written with an empty date and listed, and the closing months' detail check names
// the date of each detail.
TEST_F(Transferencias, ContractsAccountabilityDateIsPartOfTheDetail) {
    const std::string colunas = "CONTR_GESTAO, ANO_CONTR_GESTAO, FORN_TIPO, FORN_IDENT, NDOC, ANO_DOC, DATA_XML";
    // `prestacao` is an SQL value with its own quotes, which is how the case without a date can
    // pass NULL. It takes the place of the date that Contrato fixes.
    auto comData = [&](int pk, const char* data, const char* credi, const char* debit, const char* prestacao) {
        return Lancamento(pk, "822100000", data, 4, credi, debit, colunas,
                          std::string("'5', '2025', '2', '12345678901', '15', '2026', ") + prestacao);
    };
    {
        SCOPED_TRACE("stored under another date");
        // The stored balance is the same 7 as the diary's and the other six keys agree, so the
        // date, one day earlier, is the only reason for the row not to be found.
        Monta({comData(1, "2026-02-10", "0", "7", "'2026-03-15'"), comData(2, "2026-03-10", "0", "1", "'2026-03-15'"),
               Armazenado("ZMV_CCR_PCCONTRATOSGESTAO", 900, "02",
                          "NUMEROCREDOR, TIPOCREDOR, NUMEROCONTRATO, ANOCONTRATO, NUMEROEMPENHO, ANOEMPENHO, DATAPRESTACAOCONTAS",
                          "'12345678901', '02', '5', '2025', '15', '2026', '2026-03-14'", "822100000", "7")});
        Gera();
        EXPECT_EQ(VezesNoMemo("PRESTACAOCONTASCONTRATOSGESTAO(38): CONTRATO >= NUMERO: 5/2025, TIPO CREDOR: 02, NUMERO CREDOR: "
                              "12345678901, EMPENHO >= NUMERO: 15/2026, DATA DA PRESTAÇÃO: 2026-03-15, CONTA CONTABIL: "
                              "822100000, ENTIDADE QVOR: 1 COM SALDO DE 7.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"),
                  1)
            << MemoTexto();
        EXPECT_EQ(Estado("(38)PrestacaoContasContratosGestao"), monthly::kEstadoErros);
    }
    {
        SCOPED_TRACE("no date");
        Monta({comData(1, "2026-03-10", "0", "3", "NULL")});
        Gera();
        // The brackets show that the column holds an empty text and not a null, which would read
        // "[null]".
        EXPECT_EQ(Um("SELECT '[' || COALESCE(DATAPRESTACAOCONTAS, 'null') || ']/' || SALDOFINAL FROM ZMV_CCR_PCCONTRATOSGESTAO"),
                  "[]/3.00");
        EXPECT_EQ(VezesNoMemo("ERRO TAG: (38)PRESTACAOCONTASCONTRATOSGESTAO"), 1) << MemoTexto();
        EXPECT_EQ(VezesNoMemo("**Campo Data da Prestação (DATA_XML) não pode ser vazio"), 1);
        // Among the lines that name an empty field, the one about the date is the only one
        // allowed, so the other keys must not be reported along with it.
        for (const auto& l : Memo())
            EXPECT_TRUE(l.rfind("**Campo", 0) != 0 || l == "**Campo Data da Prestação (DATA_XML) não pode ser vazio") << l;
        EXPECT_EQ(Estado("(38)PrestacaoContasContratosGestao"), monthly::kEstadoErros);
        // The missing date is a finding and doesn't stop the run, so the file has to exist before
        // it is read.
        ASSERT_TRUE(std::filesystem::exists(Arquivo7())) << MemoTexto();
        const std::string itens = Itens(Compacto(Le(Arquivo7())), "PrestacaoContasContratosGestao");
        // The empty date is written as an element without content, in its place between the
        // commitment's number and the account, and isn't left out.
        EXPECT_NE(itens.find("</NumeroEmpenho><DataPrestacaoContas/><ContaContabil>822100000</ContaContabil>"),
                  std::string::npos)
            << itens;
    }
    {
        SCOPED_TRACE("creditor kinds");
        // The kind is brought to two digits after its blanks are dropped: " 7" becomes 07, 12
        // stays, and -5 keeps its sign in front of the padding as -05.
        Monta({Contrato(38, 1, "2026-03-10", 4, "0", "3", "'5'", "'2025'", "' 7'"),
               Contrato(38, 2, "2026-03-10", 4, "0", "4", "'6'", "'2025'", "'12'"),
               Contrato(38, 3, "2026-03-10", 4, "0", "5", "'7'", "'2025'", "'-5'")});
        Gera();
        EXPECT_EQ(Todas("SELECT NUMEROCONTRATO || '/' || TIPOCREDOR FROM ZMV_CCR_PCCONTRATOSGESTAO ORDER BY NUMEROCONTRATO"),
                  (std::vector<std::string>{"5/07", "6/12", "7/-05"}));
    }
    {
        SCOPED_TRACE("closing months' detail check");
        // The two lines agree in all but the date. If the date weren't part of the detail, 10 and
        // -10 would cancel out in one detail and there would be nothing to list.
        Monta({comData(1, "2026-06-10", "0", "10", "'2026-03-14'"), comData(2, "2026-06-11", "10", "0", "'2026-03-15'"),
               Lancamento(3, "999", "2026-12-31", 34, "0", "0")});
        m->ComboMesIndex = 12;
        m->VERIFICA_DETALHAMENTO = true;
        Gera();
        EXPECT_TRUE(NoMemo("ERRO TAG: (38)PRESTACAOCONTASCONTRATOSGESTAO ")) << MemoTexto();
        for (const char* linha :
             {"CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 822100000; CONTRATO DE GESTÃO: 5; ANO: 2025; TIPO FORNEC.: 2; "
              "FORNEC.: 12345678901; EMPENHO: 15; ANO: 2026; DATA: 2026-03-14 == SALDO: 10.00",
              "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 822100000; CONTRATO DE GESTÃO: 5; ANO: 2025; TIPO FORNEC.: 2; "
              "FORNEC.: 12345678901; EMPENHO: 15; ANO: 2026; DATA: 2026-03-15 == SALDO: -10.00"})
            EXPECT_EQ(VezesNoMemo(linha), 1) << linha;
    }
}

// The cancel arrives from within the staging of type 37, when the run has already begun to replace
// the month. The run must end there, leave type 38 untouched, ask nothing, and leave the stored
// March row as it was.
TEST_F(Transferencias, CancelWhileStagingContractsStopsWithoutAskingAndKeepsTheMonth) {
    // Both lines of type 37 are credits on a debit account that may not invert, so each would log
    // its own finding when staged. This is what lets the memo show how far the run got.
    Monta({Contrato(37, 1, "2026-03-10", 4, "5", "0", "'5'"), Contrato(37, 2, "2026-03-11", 4, "6", "0", "'6'"),
           Contrato(38, 3, "2026-03-12", 4, "0", "6"),
           Armazenado("ZMV_CCR_CONTRATOSGESTAO", 900, "03",
                      "NUMEROCREDOR, TIPOCREDOR, NUMEROCONTRATO, ANOCONTRATO, NUMEROEMPENHO, ANOEMPENHO",
                      "'12345678901', '02', '9', '2025', '15', '2026'", "812100000", "1")});
    // Cancelar is pressed while the first row of 37 is staged (its inverted balance is logged then)
    tela->cancelaNaLinha = [](const std::string& l) { return l.rfind("CONTRATOSGESTAO(37): CONTRATO", 0) == 0; };
    EXPECT_FALSE(Gera());
    EXPECT_EQ(VezesNoMemo("CONTRATOSGESTAO(37): CONTRATO >= NUMERO: 5/2025, TIPO CREDOR: 02, NUMERO CREDOR: 12345678901, "
                          "EMPENHO >= NUMERO: 15/2026, CONTA CONTABIL: 812100000, ENTIDADE QVOR: 1 COM SALDO FINAL DE 5.00 "
                          "INVERTIDO EM RELAÇÃO A SUA NATUREZA!"),
              1);
    // The finding of contract 6 would be the sign that the second row was still staged after the
    // cancel.
    const auto memo = Memo();
    EXPECT_EQ(memo.end(), std::find_if(memo.begin(), memo.end(), [](const std::string& l) {
                  return l.rfind("CONTRATOSGESTAO(37): CONTRATO >= NUMERO: 6/", 0) == 0;
              }));  // no second row
    EXPECT_EQ(dialogos.Quantidade(), 0u);  // nothing asked
    // Only the row of the earlier run is left: it was not deleted, and the row staged before the
    // cancel doesn't stay either.
    EXPECT_EQ(Todas("SELECT PK_ZMV_CCR_CONTRATOSGESTAO FROM ZMV_CCR_CONTRATOSGESTAO"), (std::vector<std::string>{"900"}));
    EXPECT_EQ(Estado("(38)PrestacaoContasContratosGestao"), -1);  // the run stopped after the type
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_PCCONTRATOSGESTAO"), "0");
    EXPECT_FALSE(std::filesystem::exists(Arquivo7()));
}

// A value that can't be used must end the run with an error that names it, with no file written
// and the stored month intact. Each case has one diary line with one bad value and one stored
// March row in the table of its type.
TEST_F(Transferencias, BadDiaryValueEndsTheRunAndKeepsTheStoredMonth) {
    // a March row of an earlier run in the table of the type that meets the bad value
    const std::string financeiro = Armazenado("ZMV_CCR_CROTRANFIN", 900, "03",
                                              "ORGAOCONCESSOR, ORGAORECEBEDOR, FONTERECURSOS, CODIGOAPLICACAO, MESCROTRANFIN",
                                              "1, 2, '01', '110000', 3", "721100000", "9");
    const std::string antecipacao =
        Armazenado("ZMV_CCR_ANTECRECEITA", 900, "03",
                   "NUMEROCREDOR, TIPOCREDOR, FONTERECURSOS, CODIGOAPLICACAO, NUMEROCONTRATO, ANOCONTRATO, DATA",
                   "'1', '01', '01', '110000', '7', '2026', '2026-03-15'", "212100000", "9");
    const std::string contrato = Armazenado("ZMV_CCR_CONTRATOSGESTAO", 900, "03",
                                            "NUMEROCREDOR, TIPOCREDOR, NUMEROCONTRATO, ANOCONTRATO, NUMEROEMPENHO, ANOEMPENHO",
                                            "'1', '02', '9', '2025', '15', '2026'", "812100000", "9");
    // `valor` is the piece that the error line must contain. For the source made of blanks it is a
    // pair of quotes with nothing between them, so the error shows the value without its blanks.
    struct Caso {
        const char* oque;
        std::string linha;
        const char* valor;
        std::string armazenado;
        const char* tabela;
    } casos[] = {
        {"schedule month", Financeiro(1, "2026-03-10", "0", "10", "'1'", "'110'", "'000'", "'X'"), "X", financeiro,
         "ZMV_CCR_CROTRANFIN"},
        {"source", Financeiro(1, "2026-03-10", "0", "10", "'F'"), "F", financeiro, "ZMV_CCR_CROTRANFIN"},
        {"source of blanks", Financeiro(1, "2026-03-10", "0", "10", "'  '"), "''", financeiro, "ZMV_CCR_CROTRANFIN"},
        {"group", Financeiro(1, "2026-03-10", "0", "10", "'1'", "'AB'"), "AB", financeiro, "ZMV_CCR_CROTRANFIN"},
        {"body", Lancamento(1, "721100000", "2026-03-10", 4, "0", "10", "FONGRUPO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES",
                        "'1', 'Q1', '2', '3'"), "Q1", financeiro, "ZMV_CCR_CROTRANFIN"},
        {"creditor kind of 35", Antecipacao(1, "2026-03-10", "10", "0", "'1'", "'110'", "'000'", "'K'"), "K", antecipacao,
         "ZMV_CCR_ANTECRECEITA"},
        {"creditor kind of 37", Contrato(37, 1, "2026-03-10", 4, "0", "1", "'5'", "'2025'", "'Z'"), "Z", contrato,
         "ZMV_CCR_CONTRATOSGESTAO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.oque);
        // The diary line and the stored row go into the same table and month, so the row is one
        // that a completed run would have replaced.
        Monta({c.linha, c.armazenado});
        EXPECT_FALSE(Gera());
        const auto memo = Memo();
        // The value is looked for in a line that begins with the error mark. Short values such as
        // "X" or "F" could turn up in other lines of the memo by chance.
        EXPECT_TRUE(std::any_of(memo.begin(), memo.end(), [&](const std::string& l) {
            return l.rfind("ERRO: ", 0) == 0 && l.find(c.valor) != std::string::npos;
        })) << MemoTexto();
        EXPECT_FALSE(std::filesystem::exists(Arquivo7()));
        // The key 900 and the balance 9.00 together show that the old row itself is still there
        // and no row of the failed run beside it.
        EXPECT_EQ(Todas(std::string("SELECT PK_") + c.tabela + " || '/' || SALDOFINAL FROM " + c.tabela),
                  (std::vector<std::string>{"900/9.00"}));
    }
}

// The pension schedule stages its rows in blocks: a thousand details cost only a few statements more than ten.
TEST_F(Transferencias, AThousandPensionScheduleDetailsSendInBlocksOfRows) {
    // Returns the number of statements sent during one run over the given number of details, on a
    // fresh installation.
    auto enviadas = [&](int detalhes) {
        Monta({});
        dm->Conexao.ExecuteImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " + std::to_string(detalhes) +
            ") DO BEGIN INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, FONGRUPO, VINGRUPO, "
            "VINCODIGO_DET, ORGAOCONCESSOR, ORGAORECEBEDOR, MES, ANO_DOC) VALUES (:I + 1, 0, 1, '722100000', '2026-03-05', 4, "
            "0, 1, '1', '110', '000', MOD(:I, 100), :I / 100, '3', IIF(MOD(:I, 2) = 0, '2026', '2025')); I = I + 1; END END");
        // Read after the lines are inserted, so that only the statements of the run are counted.
        const auto antes = db::InstrucoesEnviadas();
        EXPECT_TRUE(Gera()) << MemoTexto();
        const auto n = db::InstrucoesEnviadas() - antes;
        // The count means something only if every detail became a row of its own; merged details
        // would lower the cost without any blocks. This query comes after the counter was read and
        // doesn't add to it.
        EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_CROTRANPREV"), std::to_string(detalhes));
        return n;
    };
    const auto dez = enviadas(10);
    // A counter that stayed at zero would meet both limits below.
    EXPECT_GT(dez, 0u);
    // the rows are staged in blocks: a thousand cost a few statements more than ten, far fewer than one a row
    const auto mil = enviadas(1000);
    EXPECT_GE(mil, dez);
    // The limit is 100 statements above the cost of ten details. One statement for each row would
    // add 990 and fail.
    EXPECT_LE(mil, dez + 1000 / 10);
}

}  // namespace
