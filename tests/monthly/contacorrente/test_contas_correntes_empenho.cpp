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
    int pk;
    const char* balco;
    const char* datae;
    const char* credi = "0";
    const char* debit = "0";
    const char* ndoc = "'15'";
    const char* ano = "'2026'";
    const char* dataXml = "'2026-03-10'";
    const char* uo = "NULL";
    int ie = 4;
    int ug = 1;
};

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
    return std::string("INSERT INTO ") + tabela + " (PK_" + tabela + ", DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, CODIGO, "
           "ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, " + coluna + ", CONTACONTABIL, SALDOINICIAL, NATINICIAL, "
           "MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (GEN_ID(GEN_" + tabela + ", 1) + 1000, 0, 1, "
           "101, '" + mes + "', '" + exerc + "', 0, 101, 20, 30, '15', '2026', '" + data + "', '" + balco + "', 0, 'C', 0, 0, " +
           saldo + ", 'C')";
}

class ContasCorrentesEmpenho : public test::InstalacaoContasCorrentes {
protected:
    void Monta(std::vector<std::string> extra) {
        std::vector<std::string> f{
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('631300000', 0, 'C', 'N', 16);",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('622130300', 0, 'C', 'N', 10);",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('622130900', 0, 'C', 'N', 11);",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG, ESPECIFIC) VALUES ('631200000', 0, 'C', 'N', 14, '(14)');",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('531100000', 0, 'D', 'N', 15);",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('632100000', 0, 'C', 'N', 17);",
        };
        f.insert(f.end(), extra.begin(), extra.end());
        InstalaComEntidades(f, {}, 4);
    }
    // Every stored row of a table, one text per row in key order.
    std::vector<std::string> Linhas(const std::string& tabela) {
        return test::InstalacaoContasCorrentes::Linhas(
            "SELECT MES, ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, CONTACONTABIL, SALDOFINAL, NATFINAL FROM " + tabela +
            " ORDER BY PK_" + tabela);
    }
};

TEST(TiposEmpenho, PlainAmountsAndDiaryDates) {
    EXPECT_EQ(cco::TextoSimples("100.00"), "100");
    EXPECT_EQ(cco::TextoSimples("100.50"), "100.5");
    EXPECT_EQ(cco::TextoSimples("0.00"), "0");
    EXPECT_EQ(cco::TextoSimples("-0.10"), "-0.1");
    EXPECT_EQ(cco::DataISO("10/03/2026"), "2026-03-10");
    EXPECT_EQ(cco::DataISO("10.03.2026"), "2026-03-10");
    EXPECT_EQ(cco::DataISO("2026-03-10"), "2026-03-10");
    EXPECT_THROW(cco::DataISO("2026/3/10"), std::runtime_error);
    EXPECT_THROW(cco::DescritorEmpenho(12), std::invalid_argument);
}

// Parte 4 with two payments of one commitment on 10/03, one on 11/03 and an all-zero group: two staged rows,
// two items in the month query's order, the file valid and equal to the reference; a re-run keeps the rows.
TEST_F(ContasCorrentesEmpenho, PaymentDocumentIsStagedValidAndMatchesTheReferenceFile) {
    Monta({Insere({1, "631300000", "2026-03-10", "100"}), Insere({2, "631300000", "2026-03-10", "50"}),
           Insere({3, "631300000", "2026-03-11", "30", "0", "'15'", "'2026'", "'2026-03-11'"}),
           Insere({4, "631300000", "2026-03-12", "0", "0", "'16'", "'2026'", "'2026-03-12'"})});
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << (Memo().empty() ? "" : Memo().back());
    EXPECT_EQ(arquivo->filename().string(), "BALANCETE-ISOLADO_2026_03_Março_CONTAS-CORRENTES_A.XML_Parte4");
    const std::vector<std::string> esperado{"03|101|20|30|15|2026|631300000|150|C|",
                                            "03|101|20|30|15|2026|631300000|30|C|"};
    EXPECT_EQ(Linhas("ZMV_CCR_PAGEMPENHO"), esperado);
    EXPECT_EQ(Um("SELECT LIST(DATAPAGAMENTO, ',') FROM ZMV_CCR_PAGEMPENHO"), "2026-03-10,2026-03-11");
    EXPECT_EQ(Estado("(16)PagamentoEmpenho"), monthly::kEstadoGerado);
    EXPECT_EQ(Estado("(17)CancelamentoRP"), monthly::kEstadoGerado);
    for (const auto& l : Memo()) EXPECT_EQ(l.find("PAGAMENTOEMPENHO"), std::string::npos) << l;
    Valida(*arquivo);
    const std::string bytes = Le(*arquivo);
    EXPECT_EQ(bytes.find("<gen:Numero>16</gen:Numero>"), std::string::npos);
    ComparaReferencia(*arquivo, "BALANCETE-ISOLADO_2026_03_Marco_CONTAS-CORRENTES_A_Parte4.XML");
    ASSERT_TRUE(Gera());
    EXPECT_EQ(Linhas("ZMV_CCR_PAGEMPENHO"), esperado);
}

// The opening balance against the latest stored month that holds the same current account.
struct CasoArmazenado {
    const char* nome;
    int comboMes;
    int parte;
    std::vector<std::string> dados;
    std::vector<std::string> esperadas;  // the log lines that begin with the type's label
    const char* rotulo;
};

class MesesArmazenados : public ContasCorrentesEmpenho, public ::testing::WithParamInterface<CasoArmazenado> {};

TEST_P(MesesArmazenados, OpeningBalanceIsComparedWithTheLatestStoredMonth) {
    const auto& c = GetParam();
    Monta(c.dados);
    m->ComboMesIndex = c.comboMes;
    Parte(c.parte);
    Gera();
    EXPECT_EQ(ComecandoCom(c.rotulo), c.esperadas);
}

const char* const kDiferenca =
    "PAGAMENTOEMPENHO(16): SALDO DO XML ANTERIOR (100.00) DIFERENTE DO SALDO DO DIÁRIO (100.01) PARA O EMPENHO >= NUMERO: "
    "15/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DE PAGAMENTO: 2026-02-10, CONTA CONTABIL: 631300000, ENTIDADE QVOR: 1!";
const char* const kNaoEncontrado =
    "PAGAMENTOEMPENHO(16): EMPENHO >= NUMERO: 15/2026, ORGÃO: 101, UO: 20, UE: 30, DATA DE PAGAMENTO: 2026-02-10, CONTA "
    "CONTABIL: 631300000, ENTIDADE QVOR: 1 COM SALDO DE 100.01 E NÃO ENCONTRANDO NO XML ANTERIOR!";
const Linha kAntes{1, "631300000", "2026-02-10", "100.01", "0", "'15'", "'2026'", "'2026-02-10'"};
const Linha kMarco{2, "631300000", "2026-03-05", "1", "0", "'15'", "'2026'", "'2026-02-10'"};
const std::string kFechamento =
    "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT) VALUES (99, 0, 1, '999', '2026-12-31', "
    "34, 0, 0)";

std::string Pag(const char* exerc, const char* mes, const char* saldo) {
    return Armazenado("ZMV_CCR_PAGEMPENHO", "DATAPAGAMENTO", exerc, mes, "631300000", "2026-02-10", saldo);
}
std::string Venc(const char* mes, const char* saldo) {
    return Armazenado("ZMV_CCR_VENCIMENTOEMPENHO", "DATAVENCIMENTO", "2026", mes, "631200000", "2026-02-10", saldo);
}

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
        // a stored 14th month is no earlier month of the 13th: December decides
        CasoArmazenado{"TrezeNaoComparaComOQuatorze", 12, 4,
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
    Monta({Insere({1, "622130300", "2026-03-10", "100", "0"}),
           Insere({2, "622130300", "2026-04-10", "0", "100", "'16'", "'2026'", "'2026-04-10'"}), kFechamento});
    m->ComboMesIndex = 12;
    m->VERIFICA_DETALHAMENTO = true;
    Parte(3);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo);
    const auto memo = Memo();
    auto it = std::find(memo.begin(), memo.end(), "ERRO TAG: (10)REFORCOEMPENHO ");
    ASSERT_NE(it, memo.end());
    EXPECT_EQ(*(it + 1), "OBS: OS DETALHAMENTOS ABAIXO DEVEM SER ZERADOS ");
    EXPECT_EQ(*(it + 3), "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 622130300; EMPENHO: 15; ANO: 2026; ORGÃO.: 101; UO: 20; "
                         "UE: 30; DATA: 10/03/2026 == SALDO: -100.00");
    EXPECT_EQ(*(it + 4), "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 622130300; EMPENHO: 16; ANO: 2026; ORGÃO.: 101; UO: 20; "
                         "UE: 30; DATA: 10/04/2026 == SALDO: 100.00");
    EXPECT_NE(it[6].find("\"LANÇAMENTO FINAL\""), std::string::npos);
    EXPECT_NE(it[6].find("\"AJUSTE DE DETALHAMENTO NO 13º <TODOS>\""), std::string::npos);
    EXPECT_EQ(Estado("(10)ReforçoEmpenho"), monthly::kEstadoErros);
    EXPECT_EQ(Estado("(11)AnulaçãoEmpenho"), monthly::kEstadoGerado);
    Valida(*arquivo, "MURAVE_CONTASCORRENTES_13_2026_A.XSD");
}

// More zero-balance accounts than one IN list may hold: the detail is still that of the zero-balance accounts only.
TEST_F(ContasCorrentesEmpenho, DetailCheckOverMoreAccountsThanOneListHolds) {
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
    ASSERT_EQ(detalhes.size(), 2u);
    EXPECT_NE(detalhes[0].find("CONTA CONTÁBIL: 631300000; EMPENHO: 15;"), std::string::npos);
    EXPECT_NE(detalhes[1].find("CONTA CONTÁBIL: 631300000; EMPENHO: 16;"), std::string::npos);
}

// Each type's own departures from the frame: the texts they log, what they stage and their status.
struct CasoDesvio {
    const char* nome;
    int parte;
    std::vector<std::string> dados;
    std::vector<std::string> linhas;  // lines the log must hold
    const char* tabela;
    const char* staged;               // row count of the table for March
    const char* rotuloArquivo;
    int estado;
    size_t caixas = 0;                // warning boxes "Existem lançamentos de restos a pagar ..."
};

class Desvios : public ContasCorrentesEmpenho, public ::testing::WithParamInterface<CasoDesvio> {};

TEST_P(Desvios, TypeSpecificFindings) {
    const auto& c = GetParam();
    Monta(c.dados);
    Parte(c.parte);
    ASSERT_TRUE(Gera());
    for (const auto& l : c.linhas) EXPECT_TRUE(NoMemo(l)) << l;
    EXPECT_EQ(Um(std::string("SELECT COUNT(*) FROM ") + c.tabela + " WHERE MES = '03'"), c.staged);
    EXPECT_EQ(Estado(c.rotuloArquivo), c.estado);
    size_t caixas = 0;
    for (const auto& p : dialogos.Pedidos())
        if (p.texto.rfind("Existem lançamentos de restos a pagar", 0) == 0) {
            ++caixas;
            EXPECT_EQ(p.titulo, "Atenção");
        }
    EXPECT_EQ(caixas, c.caixas);
}

const char* const kRestos =
    "Existem lançamentos de restos a pagar inscritos manualmente na abertura do diário, isso não é permitido! Verifique!";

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

// The payables record's entity, checked on a month read without the entity condition: codes compare as numbers.
TEST_F(ContasCorrentesEmpenho, PayablesEntityCheckComparesCodesAsNumbers) {
    Monta({Insere({1, "531100000", "2026-03-10", "0", "100", "'15'", "'2025'", "'2026-03-10'", "'20'", 4, 2}),
           Insere({2, "531100000", "2026-03-10", "0", "100", "'16'", "'2025'", "'2026-03-10'", "'20'", 4, 1})});
    Executa("UPDATE CONDIA_TCE SET UE = '30'");
    for (const char* entidade : {"1", "01"}) {
        m->ENTIDADE = entidade;
        test::ContextoMarco marco;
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

// An earlier run's March rows stay as they were after a confirmed cancel, a court code that is not a number
// and a failed insert; the last two log an "ERRO: " line.
TEST_F(ContasCorrentesEmpenho, NothingIsLostWhenTheMonthCannotBeRebuilt) {
    Monta({Insere({1, "631300000", "2026-03-10", "100"}),
           "ALTER TABLE ZMV_CCR_PAGEMPENHO ADD CONSTRAINT CK_TESTE_NUMERO CHECK (NUMEROEMPENHO <> '99')"});
    ASSERT_TRUE(Gera());
    const auto antes = Linhas("ZMV_CCR_PAGEMPENHO");
    ASSERT_EQ(antes.size(), 1u);
    Executa(Insere({2, "631300000", "2026-03-11", "7", "0", "'18'", "'2026'", "'2026-03-11'"}));

    m->PedeCancelamento();
    dialogos.Responde(ui::ResultadoModal::Sim);  // "Cancelar?"
    EXPECT_FALSE(Gera());
    EXPECT_EQ(dialogos.Ultimo().texto, "Cancelar?");
    EXPECT_EQ(Linhas("ZMV_CCR_PAGEMPENHO"), antes);
    m->BtnGerarTag = 0;

    Executa("UPDATE CONDIA_TCE SET UO = 'X' WHERE PK_CONDIA_TCE = 2");
    size_t desde = Memo().size();
    EXPECT_FALSE(Gera());
    EXPECT_EQ(ComecandoCom("ERRO: 'X'", desde).size(), 1u);
    EXPECT_EQ(Linhas("ZMV_CCR_PAGEMPENHO"), antes);

    Executa("UPDATE CONDIA_TCE SET UO = NULL, NDOC = '99' WHERE PK_CONDIA_TCE = 2");
    desde = Memo().size();
    dialogos.Limpa();
    Gera();
    EXPECT_FALSE(ComecandoCom("ERRO: ", desde).empty());
    EXPECT_EQ(dialogos.Pedidos().at(0).texto.rfind("Erro ao tentar salvar o registro!!!", 0), 0u);
    EXPECT_EQ(Estado("(16)PagamentoEmpenho"), monthly::kEstadoErros);
    EXPECT_EQ(Linhas("ZMV_CCR_PAGEMPENHO"), antes);
}

}  // namespace
