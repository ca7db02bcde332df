// The current-account types of the commitments (28, 29), the receiving and granting bodies (30, 32) and the
// counterparts of equity variations (36) on a temporary installation: staging and previous balances,
// findings and their texts, the counterpart-nature refresh with the diary locks and the session log, the
// consolidated package, and the written document against the court's schema and a reference file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "InstalacaoContasCorrentes.h"
#include "platform/db/Estatisticas.h"
#include "platform/db/Query.h"

using namespace qvor;
namespace cco = qvor::monthly::contacorrente;

namespace {

// Entity 1 (court code 10) with its budget unit 01.02 (court code 20) and executing unit 01.02.03 (30); the
// accounts of the types: 522910101 (28), 622920101 (29), 351100000 (30), 451100000 (32), 361100000 (36), and
// the counterpart accounts 111110100 (D) and 211110100 (C).
class Orgaos : public test::InstalacaoContasCorrentes {
protected:
    void Monta(std::vector<std::string> extra) {
        std::vector<std::string> sql = {
            "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, CODMURAVE) VALUES (1, 0, '01', '02', '20');",
            "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODMURAVE) VALUES (1, 0, '01', '02', '03', '30');",
            "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG, ESPECIFIC) VALUES ('622920101', 0, 'C', 'N', 29, '(29)');",
        };
        sql.insert(sql.end(), extra.begin(), extra.end());
        InstalaComContas({"'522910101', 'D', 'S', 28", "'351100000', 'D', 'S', 30", "'451100000', 'C', 'S', 32",
                         "'361100000', 'D', 'S', 36", "'111110100', 'D', 'S', 0", "'211110100', 'C', 'S', 0"},
                         sql);
    }
    std::string Sessao() { return Um("SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_LOG') FROM RDB$DATABASE"); }
};

// A diary line with the columns every type reads and the type's own ones.
std::string Diario(int pk, int ug, const std::string& balco, const std::string& data, int ie, const std::string& credi,
                   const std::string& debit, const std::string& colunas = "", const std::string& valores = "") {
    return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, SEQUENCIA, EVENTO, GRUPO, DISCRI" +
           (colunas.empty() ? "" : ", " + colunas) + ") VALUES (" + std::to_string(pk) + ", 0, " + std::to_string(ug) +
           ", '" + balco + "', '" + data + "', " + std::to_string(ie) + ", " + credi + ", " + debit + ", " +
           std::to_string(pk) + ", '10', '1', 'HISTORICO'" + (valores.empty() ? "" : ", " + valores) + ")";
}
std::string Empenho(int pk, const std::string& data, int ie, const std::string& credi, const std::string& debit,
                    const std::string& ndoc = "15") {
    return Diario(pk, 1, "522910101", data, ie, credi, debit, "NDOC, ANO_DOC, CODLO", ndoc + ", 2025, '010203'");
}
std::string EmpenhoArmazenado(const char* mes, const char* saldo) {
    return std::string("INSERT INTO ZMV_CCR_EMPENHOEMITIDO (PK_ZMV_CCR_EMPENHOEMITIDO, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, "
                       "MES, EXERC, CODIGO, ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, CONTACONTABIL, SALDOINICIAL, "
                       "NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (900, 0, 1, 10, '") +
           mes + "', '2026', 0, 10, 20, 30, '15', '2025', '522910101', 100, 'D', 0, 0, " + saldo + ", 'D')";
}
std::string Recebedor(int pk, int ug, const std::string& data, const std::string& debit, const std::string& orgao,
                      const std::string& balcoc) {
    return Diario(pk, ug, "351100000", data, 4, "0", debit, "ORGAORECEBEDOR, BALCOC, DATA_XML",
                  orgao + ", " + balcoc + ", '" + data + "'");
}
std::string Trava(int empresa, const char* data) {
    return "UPDATE TABEMPRESA SET TRAVADIARIO = " + std::string(data) + " WHERE EMPRESA = " + std::to_string(empresa);
}

TEST_F(Orgaos, CommitmentIssuedIsStagedWrittenValidAndMatchesTheReferenceFile) {
    Monta({Empenho(1, "2026-01-01", 1, "0", "100"), Empenho(2, "2026-03-10", 4, "0", "50"),
           Empenho(3, "2026-03-20", 4, "20", "0"), EmpenhoArmazenado("02", "100.00")});
    Parte(6);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << (Memo().empty() ? "" : Memo()[0]);
    EXPECT_EQ(arquivo->filename().string(), "BALANCETE-ISOLADO_2026_03_Março_CONTAS-CORRENTES_A.XML_Parte6");
    EXPECT_TRUE(Memo().empty()) << Memo()[0];
    EXPECT_EQ(Um("SELECT SALDOINICIAL || NATINICIAL || '/' || MOVIMENTODEBITO || '/' || MOVIMENTOCREDITO || '/' || "
                 "SALDOFINAL || NATFINAL || '/' || ORGAO || '.' || UO || '.' || UE || '/' || NUMEROEMPENHO || '/' || "
                 "ANOEMPENHO FROM ZMV_CCR_EMPENHOEMITIDO WHERE MES = '03'"),
              "100.00D/50.00/20.00/130.00D/10.20.30/15/2025");
    EXPECT_EQ(Estado("(28)EmpenhoEmitido"), monthly::kEstadoGerado);
    const std::string xml = Le(*arquivo);
    size_t pos = 0;  // the children in document order
    for (const char* e : {"<EmpenhoEmitido>", "<EntidadeOrcamentaria>", "<gen:Orgao>10</gen:Orgao>", "<gen:UO>20</gen:UO>",
                          "<gen:UE>30</gen:UE>", "<NumeroEmpenho>", "<gen:Numero>15</gen:Numero>", "<gen:Ano>2025</gen:Ano>",
                          "<ContaContabil>522910101</ContaContabil>", "<MovimentoContabil>", "<SaldoInicial>100.00</SaldoInicial>"}) {
        pos = xml.find(e, pos);
        ASSERT_NE(pos, std::string::npos) << e;
    }
    Valida(*arquivo);
    ComparaReferencia(*arquivo, "BALANCETE-ISOLADO_2026_03_Marco_CONTAS-CORRENTES_A_Parte6.XML");
    // a re-run replaces the month
    ASSERT_TRUE(Gera()) << MemoTexto();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_EMPENHOEMITIDO WHERE MES = '03'"), "1");
}

TEST_F(Orgaos, CommitmentFindingsNameTheCommitmentAndTheMissingCourtCode) {
    const std::string chave = "NUMERO: 15/2025, ORGÃO: 10, UO: 20, UE: 30, CONTA CONTABIL: 522910101, ENTIDADE QVOR: 1";
    struct Caso {
        std::vector<std::string> extra;
        std::string linha;
    } casos[] = {
        {{EmpenhoArmazenado("02", "100.01")},
         "EMPENHOEMITIDO(28): SALDO DO XML ANTERIOR (100.01) DIFERENTE DO SALDO DO DIÁRIO (100.00) PARA O EMPENHO >= " +
             chave + "!"},
        {{}, "EMPENHOEMITIDO(28): EMPENHO >= " + chave + " COM SALDO DE 100.00 E NÃO ENCONTRANDO NO XML ANTERIOR!"},
    };
    for (const auto& c : casos) {
        std::vector<std::string> extra{Empenho(1, "2026-01-01", 1, "0", "100"), Empenho(2, "2026-03-10", 4, "0", "50")};
        extra.insert(extra.end(), c.extra.begin(), c.extra.end());
        Monta(extra);
        Parte(6);
        EXPECT_TRUE(Gera());
        EXPECT_TRUE(NoMemo(c.linha)) << c.linha;
        EXPECT_EQ(Estado("(28)EmpenhoEmitido"), monthly::kEstadoErros);
    }

    // an entity without court code: the message, Orgao 0 and the empty-key listing
    Monta({"UPDATE TABEMPRESA SET CODMURAVE = NULL", Empenho(2, "2026-03-10", 4, "0", "50")});
    Parte(6);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << MemoTexto();
    EXPECT_TRUE(NoMemo("(28)EMPENHOEMITIDO - ERRO: CAMPO \"COD. MURAVE\" DA ENTIDADE 1 NÃO INFORMADO NAS CLASSIFICAÇÕES "
                       "INICIAIS!!!"));
    EXPECT_TRUE(NoMemo("ERRO TAG: (28)EMPENHOEMITIDO"));
    EXPECT_TRUE(NoMemo("TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: 10 -- GRUPO: 1 -- CONTROLE: 2"));
    EXPECT_TRUE(NoMemo("**Campo Orgão (UG) não pode ser vazio"));
    EXPECT_FALSE(NoMemo("**Campo Unidade Orçamentária (UO) não pode ser vazio"));
    EXPECT_NE(Le(*arquivo).find("<gen:Orgao>0</gen:Orgao>"), std::string::npos);
    EXPECT_EQ(Estado("(28)EmpenhoEmitido"), monthly::kEstadoErros);
}

// Under the court code the month's entity column holds the entity's court code: one made of blanks is a missing
// code, and each commitment type's line shows the column as read.
TEST_F(Orgaos, MissingEntityCourtCodeLineShowsTheEntityColumnAsRead) {
    struct Caso {
        int tipo;
        std::string linha;
        std::string prefixo;
    } casos[] = {
        {28, Empenho(1, "2026-03-10", 4, "0", "50"), "(28)EMPENHOEMITIDO - ERRO: "},
        {29, Diario(1, 1, "622920101", "2026-03-10", 4, "5", "0", "NDOC, ANO_DOC, CODLO, DATA_XML",
                    "15, 2025, '010203', '2026-03-10'"),
         "(29)LIQUIDAÇÃOEMPENHO - ERRO: "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        Monta({"UPDATE TABEMPRESA SET CODMURAVE = '  ' WHERE EMPRESA = 1", c.linha});
        m->GERA_CODIGO_MURAVE = true;
        test::ContextoMarco marco;
        marco.ctx.entidade = cco::ExpressaoEntidade::CodigoTribunal;
        cco::TGeradorContasCorrentes g(*m, *dm, Opcoes());
        g.Gera(*cco::DescritorDoTipo(c.tipo), marco.ctx);
        EXPECT_EQ(ComecandoCom(c.prefixo + "CAMPO \"COD. MURAVE\" DA ENTIDADE"),
                  std::vector<std::string>{c.prefixo + "CAMPO \"COD. MURAVE\" DA ENTIDADE    NÃO INFORMADO NAS "
                                                       "CLASSIFICAÇÕES INICIAIS!!!"})
            << MemoTexto();
    }
}

// A commitment's stored row is found by every part of its key: the February row of the same entity, account,
// body, units, number and year is the commitment's (its balance matches, nothing is logged); a row that differs in
// any one of them is another detail, so the March row with its opening balance is not found.
TEST_F(Orgaos, CommitmentIsFoundInTheStoredMonthByAllItsKeys) {
    const std::string naoEncontrado = "EMPENHOEMITIDO(28): EMPENHO >= NUMERO: 15/2025, ORGÃO: 10, UO: 20, UE: 30, CONTA "
                                      "CONTABIL: 522910101, ENTIDADE QVOR: 1 COM SALDO DE 100.00 E NÃO ENCONTRANDO NO XML "
                                      "ANTERIOR!";
    struct Caso {
        const char* chave;  // ENTIDADE_QVOR, ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, CONTACONTABIL
        int vezes;
    } casos[] = {
        {"1, 10, 20, 30, '15', '2025', '522910101'", 0}, {"2, 10, 20, 30, '15', '2025', '522910101'", 1},
        {"1, 11, 20, 30, '15', '2025', '522910101'", 1}, {"1, 10, 21, 30, '15', '2025', '522910101'", 1},
        {"1, 10, 20, 31, '15', '2025', '522910101'", 1}, {"1, 10, 20, 30, '16', '2025', '522910101'", 1},
        {"1, 10, 20, 30, '15', '2024', '522910101'", 1}, {"1, 10, 20, 30, '15', '2025', '522910199'", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        Monta({Empenho(1, "2026-01-01", 1, "0", "100"), Empenho(2, "2026-03-10", 4, "0", "50"),
               std::string("INSERT INTO ZMV_CCR_EMPENHOEMITIDO (PK_ZMV_CCR_EMPENHOEMITIDO, DB, MES, EXERC, CODIGO, "
                           "ENTIDADE_MURAVE, ENTIDADE_QVOR, ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, CONTACONTABIL, "
                           "SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES "
                           "(900, 0, '02', '2026', 0, 10, ") +
                   c.chave + ", 100, 'D', 0, 0, 100, 'D')"});
        Parte(6);
        ASSERT_TRUE(Gera()) << MemoTexto();
        EXPECT_EQ(VezesNoMemo(naoEncontrado), c.vezes) << MemoTexto();
        for (const auto& l : Memo()) EXPECT_EQ(l.find("SALDO DO XML ANTERIOR"), std::string::npos) << l;
    }
}

// Each commitment key left blank is an empty key of its own: the line is listed with that field's line alone and
// the type ends with errors.
TEST_F(Orgaos, EachBlankCommitmentKeyIsListed) {
    struct Caso {
        int parte;
        const char* conta;
        const char* colunas;
        const char* valores;
        const char* campo;
        const char* rotulo;
    } casos[] = {
        {6, "522910101", "ANO_DOC, CODLO", "2025, '010203'", "**Campo Número do Empenho (NDOC) não pode ser vazio",
         "(28)EmpenhoEmitido"},
        {6, "522910101", "NDOC, CODLO", "15, '010203'", "**Campo Ano do Empenho (ANO_DOC) não pode ser vazio",
         "(28)EmpenhoEmitido"},
        {7, "622920101", "ANO_DOC, CODLO, DATA_XML", "2025, '010203', '2026-03-05'",
         "**Campo Número do Empenho (NDOC) não pode ser vazio", "(29)LiquidacaoEmpenho"},
        {7, "622920101", "NDOC, CODLO, DATA_XML", "15, '010203', '2026-03-05'",
         "**Campo Ano do Empenho (ANO_DOC) não pode ser vazio", "(29)LiquidacaoEmpenho"},
        {7, "622920101", "NDOC, ANO_DOC, CODLO", "15, 2025, '010203'",
         "**Campo Data de Liquidação (DATA_XML) não pode ser vazio", "(29)LiquidacaoEmpenho"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        Monta({Diario(1, 1, c.conta, "2026-03-05", 4, "5", "0", c.colunas, c.valores)});
        Parte(c.parte);
        ASSERT_TRUE(Gera()) << MemoTexto();
        EXPECT_EQ(ComecandoCom("**Campo "), (std::vector<std::string>{c.campo})) << MemoTexto();
        EXPECT_EQ(Estado(c.rotulo), monthly::kEstadoErros);
    }
}

// A line's own budget and executing units come before those of its location: a line with units 77 and 88 is its
// own detail, apart from the line of the same commitment and location without them (units 20 and 30).
TEST_F(Orgaos, CommitmentLinesOwnUnitsComeBeforeThoseOfItsLocation) {
    Monta({Diario(1, 1, "522910101", "2026-03-05", 4, "0", "7", "NDOC, ANO_DOC, CODLO, UO, UE", "15, 2025, '010203', '77', '88'"),
           Empenho(2, "2026-03-06", 4, "0", "5")});
    Parte(6);
    ASSERT_TRUE(Gera()) << MemoTexto();
    EXPECT_EQ(Todas("SELECT UO || '.' || UE || '/' || MOVIMENTODEBITO FROM ZMV_CCR_EMPENHOEMITIDO ORDER BY UO"),
              (std::vector<std::string>{"20.30/5.00", "77.88/7.00"}));
}

// The findings of the two commitment types in the order a run logs them: the missing unit codes of a line without
// budget and executing unit, the inverted balance and the stored-month check of each row, the empty-key listing
// with the blank fields of its line in their order, and the closing lines (type 29 with its hint). Type 29 keys
// its rows by the liquidation date: the same commitment liquidated on two days is two rows, each compared only
// with the stored row of its own date. In the closing the detail check names each commitment (and date) whose
// account's balance is zero.
TEST_F(Orgaos, CommitmentTypesLogTheirFindingsInOrder) {
    const std::string igual(97, '='), traco(97, '-');
    const std::string chave = "NUMERO: 15/2025, ORGÃO: 10, UO: 20, UE: 30, ";
    const std::string uo = "CAMPO \"COD. MURAVE\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!";
    const std::string ue = "CAMPO \"COD. MURAVE\" DA UNIDADE EXECUTORA NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!";
    {  // 28: a line without units and commitment number; a credit balance on a debit account that may not invert
        Monta({"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('522910199', 0, 'D', 'N', 28);",
               Diario(1, 1, "522910199", "2026-03-10", 4, "40", "0", "NDOC, ANO_DOC, CODLO", "15, 2025, '010203'"),
               Diario(2, 1, "522910101", "2026-03-11", 4, "0", "5", "ANO_DOC, CODLO", "2025, '999999'")});
        Parte(6);
        ASSERT_TRUE(Gera()) << MemoTexto();
        EXPECT_EQ(Memo(), (std::vector<std::string>{
                              "(28)EMPENHOEMITIDO - ERRO: " + uo, "(28)EMPENHOEMITIDO - ERRO: " + ue,
                              "EMPENHOEMITIDO(28): EMPENHO >= " + chave +
                                  "CONTA CONTABIL: 522910199, ENTIDADE QVOR: 1 COM SALDO FINAL DE 40.00 INVERTIDO EM "
                                  "RELAÇÃO A SUA NATUREZA!",
                              igual, "ERRO TAG: (28)EMPENHOEMITIDO", "", "",
                              "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: 10 -- GRUPO: 1 -- CONTROLE: 2",
                              "HISTÓRICO: HISTORICO", traco, "**Campo Unidade Orçamentária (UO) não pode ser vazio",
                              "**Campo Unidade Executora (UE) não pode ser vazio",
                              "**Campo Número do Empenho (NDOC) não pode ser vazio", igual, std::string(101, '*'), "", ""}));
        EXPECT_EQ(Estado("(28)EmpenhoEmitido"), monthly::kEstadoErros);
    }
    {  // 29: the same commitment liquidated on 5 March and on 11 February, February stored for 5 March only
        auto liquidacao = [](int pk, const char* data, const char* debit, const char* dataXml) {
            return Diario(pk, 1, "622920101", data, 4, "0", debit, "NDOC, ANO_DOC, CODLO, DATA_XML",
                          std::string("15, 2025, '010203', '") + dataXml + "'");
        };
        Monta({liquidacao(1, "2026-02-10", "10", "2026-03-05"), liquidacao(2, "2026-03-05", "40", "2026-03-05"),
               liquidacao(3, "2026-02-11", "3", "2026-02-11"), liquidacao(4, "2026-03-06", "1", "2026-02-11"),
               Diario(5, 1, "622920101", "2026-03-07", 4, "5", "0", "ANO_DOC, CODLO", "2025, '999999'"),
               "INSERT INTO ZMV_CCR_LIQUIDACAOEMPENHO (PK_ZMV_CCR_LIQUIDACAOEMPENHO, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, "
               "MES, EXERC, CODIGO, ORGAO, UO, UE, NUMEROEMPENHO, ANOEMPENHO, DATALIQUIDACAO, CONTACONTABIL, SALDOINICIAL, "
               "NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (900, 0, 1, 10, '02', '2026', "
               "0, 10, 20, 30, '15', '2025', '2026-03-05', '622920101', 0, 'D', 0, 7, 7, 'D')"});
        Parte(7);
        ASSERT_TRUE(Gera()) << MemoTexto();
        const std::string fim = "CONTA CONTABIL: 622920101, ENTIDADE QVOR: 1";
        EXPECT_EQ(Memo(), (std::vector<std::string>{
                              "(29)LIQUIDAÇÃOEMPENHO - ERRO: " + uo, "(29)LIQUIDAÇÃOEMPENHO - ERRO: " + ue,
                              "LIQUIDACAOEMPENHO(29): EMPENHO >= " + chave + "DATA LIQUIDAÇÃO: 2026-02-11, " + fim +
                                  " COM SALDO FINAL DE 4.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
                              "LIQUIDACAOEMPENHO(29): EMPENHO >= " + chave + "DATA LIQUIDAÇÃO: 2026-02-11, " + fim +
                                  " COM SALDO DE 3.00 E NÃO ENCONTRANDO NO XML ANTERIOR!",
                              "LIQUIDACAOEMPENHO(29): EMPENHO >= " + chave + "DATA LIQUIDAÇÃO: 2026-03-05, " + fim +
                                  " COM SALDO FINAL DE 50.00 INVERTIDO EM RELAÇÃO A SUA NATUREZA!",
                              "LIQUIDACAOEMPENHO(29): SALDO DO XML ANTERIOR (7.00) DIFERENTE DO SALDO DO DIÁRIO (10.00) "
                              "PARA O EMPENHO >= " + chave + "DATA LIQUIDAÇÃO: 2026-03-05, " + fim + "!",
                              igual, "ERRO TAG: (29)LIQUIDACAOEMPENHO", "", "",
                              "TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: 10 -- GRUPO: 1 -- CONTROLE: 5",
                              "HISTÓRICO: HISTORICO", traco, "**Campo Unidade Orçamentária (UO) não pode ser vazio",
                              "**Campo Unidade Executora (UE) não pode ser vazio",
                              "**Campo Data de Liquidação (DATA_XML) não pode ser vazio",
                              "**Campo Número do Empenho (NDOC) não pode ser vazio", igual,
                              "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO E "
                              "AJUSTE DE SALDOS <VENCIMENTO DE EMPENHO>\" E EFETUE OS DEVIDOS ACERTOS",
                              std::string(101, '*'), "", ""}));
        EXPECT_EQ(Todas("SELECT COALESCE(DATALIQUIDACAO, ''), COALESCE(NUMEROEMPENHO, ''), UO, SALDOINICIAL || NATINICIAL, MOVIMENTODEBITO, "
                        "SALDOFINAL || NATFINAL FROM ZMV_CCR_LIQUIDACAOEMPENHO WHERE MES = '03' ORDER BY PK_ZMV_CCR_LIQUIDACAOEMPENHO"),
                  (std::vector<std::string>{"||<nulo>|0.00C|0|5.00C", "2026-02-11|15|20|3.00D|1|4.00D",
                                            "2026-03-05|15|20|10.00D|40|50.00D"}));
        EXPECT_EQ(Estado("(29)LiquidacaoEmpenho"), monthly::kEstadoErros);
    }
    {  // the closing's detail check: commitments 15 and 16 of an account whose balance is zero, and two dates of 15
        auto liquidacao = [](int pk, const char* data, const char* credi, const char* debit) {
            return Diario(pk, 1, "622920101", data, 4, credi, debit, "NDOC, ANO_DOC, CODLO, DATA_XML",
                          std::string("15, 2025, '010203', '") + data + "'");
        };
        Monta({Empenho(1, "2026-06-10", 4, "0", "10", "15"), Empenho(2, "2026-06-11", 4, "10", "0", "16"),
               liquidacao(3, "2026-06-10", "0", "10"), liquidacao(4, "2026-06-11", "10", "0"),
               Diario(5, 1, "999", "2026-12-31", 34, "0", "0")});
        m->ComboMesIndex = 12;
        m->VERIFICA_DETALHAMENTO = true;
        const std::string orgao = "; ANO: 2025; ORGÃO.: 10; UO: 20; UE: 30";
        for (int parte : {6, 7}) {
            Parte(parte);
            ASSERT_TRUE(Gera()) << MemoTexto();
        }
        EXPECT_EQ(ComecandoCom("CONTA CORRENTE: "),
                  (std::vector<std::string>{
                      "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 522910101; EMPENHO: 15" + orgao + " == SALDO: 10.00",
                      "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 522910101; EMPENHO: 16" + orgao + " == SALDO: -10.00",
                      "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 622920101; EMPENHO: 15" + orgao +
                          "; DATA: 2026-06-10 == SALDO: 10.00",
                      "CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 622920101; EMPENHO: 15" + orgao +
                          "; DATA: 2026-06-11 == SALDO: -10.00"}));
        EXPECT_TRUE(NoMemo("ERRO TAG: (28)EMPENHOEMITIDO "));
        EXPECT_TRUE(NoMemo("ERRO TAG: (29)LIQUIDACAOEMPENHO "));
    }
}

// In the closing months the empty-key listing reads the closing entries up to the closing date (the period's first
// day lies after it): a commitment line of the closing without its number is listed and the type ends with errors.
TEST_F(Orgaos, ClosingMonthsListTheClosingLinesOfABlankKey) {
    struct Caso {
        int mes, ie;
        const char* legenda;
    } casos[] = {{13, 33, "LANÇAMENTO DE ROTINA 13º"}, {14, 34, "LANÇAMENTO DE ROTINA 14º"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes);
        Monta({Diario(1, 1, "522910101", "2026-12-31", c.ie, "0", "5", "ANO_DOC, CODLO", "2025, '010203'"),
               Diario(2, 1, "999", "2026-12-31", 34, "0", "0")});
        m->ComboMesIndex = c.mes - 1;
        Parte(6);
        ASSERT_TRUE(Gera()) << MemoTexto();
        EXPECT_TRUE(NoMemo(std::string("TIPO DE LANÇAMENTO: ") + c.legenda + " -- EVENTO: 10 -- GRUPO: 1 -- CONTROLE: 1"))
            << MemoTexto();
        EXPECT_TRUE(NoMemo("**Campo Número do Empenho (NDOC) não pode ser vazio"));
        EXPECT_EQ(Estado("(28)EmpenhoEmitido"), monthly::kEstadoErros);
    }
}

TEST_F(Orgaos, RefreshLiftsTheDiaryLockAroundTheProcedureWithTheSessionLogOff) {
    Monta({Trava(1, "'2026-01-31'"), Recebedor(1, 1, "2026-03-05", "40", "'7'", "'211110100'")});
    Parte(7);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << MemoTexto();
    EXPECT_EQ(Todas("SELECT EMPRESA || '/' || MES || '/' || ORIGEM || '/' || COALESCE(CAST(TRAVADIARIO AS VARCHAR(10)), "
                    "'nula') || '/' || SESSION_LOG FROM MURAVE_NATCONTRAPARTIDA_VISTO"),
              (std::vector<std::string>{"1/03/DIARIO/nula/N", "1/03/DIARIO/nula/N"}));  // types 30 and 36
    EXPECT_EQ(Um("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "31/01/2026");
    EXPECT_EQ(Sessao(), "S");
    EXPECT_EQ(Um("SELECT ORGAO || '/' || CONTRAPARTIDA || '/' || NATCONTRAPARTIDA || '/' || DATALANCAMENTO || '/' || "
                 "MOVIMENTODEBITO FROM ZMV_CCR_ORGAORECEBEDOR WHERE MES = '03'"),
              "7/211110100/C/2026-03-05/40.00");
    const std::string xml = Le(*arquivo);
    size_t pos = 0;  // the children in document order
    for (const char* e : {"<OrgaoRecebedor>", "<Entidade>10</Entidade>", "<Orgao>7</Orgao>",
                          "<ContrapartidaVP>211110100</ContrapartidaVP>", "<CodigoTipoLancamento>C</CodigoTipoLancamento>",
                          "<DataLancamento>2026-03-05</DataLancamento>", "<ContaContabil>351100000</ContaContabil>"}) {
        pos = xml.find(e, pos);
        ASSERT_NE(pos, std::string::npos) << e;
    }
    EXPECT_EQ(Estado("(30)OrgaoRecebedor"), monthly::kEstadoGerado);
    Valida(*arquivo);
}

TEST_F(Orgaos, CourtCodeModeRefreshesEveryEntityOfTheCodeAndEachKeepsItsOwnLock) {
    Monta({"INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (2, 0, 2, 2, 'S', '10')",
           "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (3, 0, 3, 2, 'S', '10')",
           "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (4, 0, 4, 2, 'S', '99')",
           "INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (1, 0, '1', 1)",  // an entity with records
           Trava(1, "'2026-01-31'"), Trava(2, "'2026-02-28'"), Recebedor(1, 2, "2026-03-05", "40", "'7'", "'111110100'")});
    m->GERA_CODIGO_MURAVE = true;
    m->CAMPO_ENTIDADE_MURAVE = " TABEMPRESA.CODMURAVE ";
    ASSERT_TRUE(Gera()) << MemoTexto();
    EXPECT_EQ(Todas("SELECT EMPRESA || '/' || COALESCE(CAST(TRAVADIARIO AS VARCHAR(10)), 'nula') FROM "
                    "MURAVE_NATCONTRAPARTIDA_VISTO"),
              (std::vector<std::string>{"1/nula", "2/nula", "3/nula", "1/nula", "2/nula", "3/nula"}));
    EXPECT_EQ(Todas("SELECT EMPRESA || '/' || COALESCE(CAST(TRAVADIARIO AS VARCHAR(10)), 'nula') FROM TABEMPRESA ORDER BY "
                    "EMPRESA"),
              (std::vector<std::string>{"1/2026-01-31", "2/2026-02-28", "3/nula", "4/nula"}));
    // the line of entity 2 under the court code, with the nature the procedure gave it
    EXPECT_EQ(Um("SELECT ENTIDADE_QVOR || '/' || ENTIDADE_MURAVE || '/' || NATCONTRAPARTIDA FROM ZMV_CCR_ORGAORECEBEDOR"),
              "1/10/D");
}

// The receiving body's three finding texts, each with its own order and words.
TEST_F(Orgaos, ReceivingBodyFindingTexts) {
    // a debit account that may not invert, credited in March after a February debit stored with another balance
    Monta({"UPDATE CONPLA_TCE SET INVERTE_SALDO = 'N' WHERE BALCO = '351100000'",
           Recebedor(1, 1, "2026-02-05", "10", "'7'", "'211110100'"),
           Diario(2, 1, "351100000", "2026-03-05", 4, "40", "0", "ORGAORECEBEDOR, BALCOC, DATA_XML",
                  "'7', '211110100', '2026-02-05'"),
           "INSERT INTO ZMV_CCR_ORGAORECEBEDOR (PK_ZMV_CCR_ORGAORECEBEDOR, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, "
           "CODIGO, ORGAO, CONTRAPARTIDA, NATCONTRAPARTIDA, DATALANCAMENTO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, "
           "MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (900, 0, 1, 10, '02', '2026', 0, 7, '211110100', "
           "'C', '2026-02-05', '351100000', 0, 'D', 0, 9, 9, 'D')",
           // a second body never stored
           Recebedor(3, 1, "2026-02-06", "5", "'8'", "'211110100'"),
           Diario(4, 1, "351100000", "2026-03-06", 4, "0", "1", "ORGAORECEBEDOR, BALCOC, DATA_XML",
                  "'8', '211110100', '2026-02-06'")});
    Gera();
    for (const char* linha :
         {"ORGAORECEBEDOR(30): ORGÃO RECEBEDOR >= ORGÃO MURAVE: 7, CONTA CONTRAPARTIDA: 211110100, NATUREZA CONTRAPARTIDA: C, "
          "DATA LANÇAMENTO: 2026-02-05, CONTA CONTABIL: 351100000, ENTIDADE QVOR: 1 COM SALDO FINAL DE 30.00 INVERTIDO EM "
          "RELAÇÃO A SUA NATUREZA!",
          "ORGAORECEBEDOR(30): SALDO DO XML ANTERIOR (9.00) DIFERENTE DO SALDO DO DIÁRIO (10.00) PARA O ORGÃO RECEBEDOR >= "
          "ORGÃO MURAVE: 7, CONTA CONTRAPARTIDA: 211110100, NAT CONTRAPARTIDA: C, DATA LANÇAMENTO: 2026-02-05, CONTA "
          "CONTABIL: 351100000, ENTIDADE QVOR: 1!",
          "ORGAORECEBEDOR(30): ORGÃO RECEBEDOR >= ORGÃO MURAVE: 8, CONTA CONTABIL: 351100000, CONTRAPARTIDA: 211110100, NAT "
          "CONTRAPARTIDA: C, DATA LANÇAMENTO: 2026-02-06, ENTIDADE QVOR: 1 COM SALDO DE 5.00 E NÃO ENCONTRANDO NO XML "
          "ANTERIOR!"})
        EXPECT_EQ(VezesNoMemo(linha), 1) << linha << "\n" << MemoTexto();
    EXPECT_EQ(Estado("(30)OrgaoRecebedor"), monthly::kEstadoErros);
}

// The court code chooses the entities to refresh as it is stored: ' 12' finds the entity stored ' 12' only.
TEST_F(Orgaos, CourtCodeModeRefreshChoosesTheEntitiesByTheCodeAsStored) {
    Monta({"INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (2, 0, 2, 2, 'S', ' 12')",
           "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE) VALUES (3, 0, 3, 2, 'S', '12')"});
    m->GERA_CODIGO_MURAVE = true;
    m->CODMURAVE = " 12";
    m->CAMPO_ENTIDADE_MURAVE = " TABEMPRESA.CODMURAVE ";
    Gera();
    EXPECT_EQ(Todas("SELECT EMPRESA FROM MURAVE_NATCONTRAPARTIDA_VISTO"), (std::vector<std::string>{"2", "2"}))
        << MemoTexto();  // types 30 and 36
}

TEST_F(Orgaos, FailingRefreshLeavesLockLogRowsAndFileListAsTheyWere) {
    Monta({Trava(1, "'2026-01-31'"), Recebedor(1, 1, "2026-03-05", "40", "'7'", "'211110100'"),
           "INSERT INTO ZMV_CCR_ORGAORECEBEDOR (PK_ZMV_CCR_ORGAORECEBEDOR, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, "
           "CODIGO, ORGAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) "
           "VALUES (900, 0, 1, 10, '03', '2026', 0, 5, '351100000', 0, 'D', 0, 9, 9, 'D')"});
    Um("SELECT RDB$SET_CONTEXT('USER_SESSION', 'MURAVE_NATCONTRAPARTIDA_FALHA', '1') FROM RDB$DATABASE");
    EXPECT_FALSE(Gera());
    EXPECT_EQ(Um("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "31/01/2026") << MemoTexto();
    EXPECT_EQ(Sessao(), "S");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MURAVE_NATCONTRAPARTIDA_VISTO"), "0");  // rolled back with the entity
    EXPECT_EQ(Todas("SELECT PK_ZMV_CCR_ORGAORECEBEDOR FROM ZMV_CCR_ORGAORECEBEDOR"), (std::vector<std::string>{"900"}));
    EXPECT_EQ(Estado("(30)OrgaoRecebedor"), -1);
    const auto memo = Memo();
    EXPECT_TRUE(std::any_of(memo.begin(), memo.end(), [](const std::string& l) {
        return l.rfind("ERRO: ", 0) == 0 && l.find("Falha ao calcular a natureza da contrapartida") != std::string::npos;
    }));
    EXPECT_FALSE(std::filesystem::exists(pasta / "BALANCETE-ISOLADO_2026_03_Março_CONTAS-CORRENTES_A.XML_Parte7"));
}

TEST_F(Orgaos, ConsolidatedPackageWritesTheStoredRowsOfEveryEntityAndRefreshesNothing) {
    auto armazenado = [](int pk, int ent, int orgao) {
        return "INSERT INTO ZMV_CCR_ORGAOCONCESSOR (PK_ZMV_CCR_ORGAOCONCESSOR, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, "
               "EXERC, CODIGO, ORGAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, "
               "SALDOFINAL, NATFINAL) VALUES (" + std::to_string(pk) + ", 0, " + std::to_string(ent) + ", " +
               std::to_string(ent * 10) + ", '13', '2026', 0, " + std::to_string(orgao) +
               ", '451100000', 0, 'C', 5, 0, 5, 'C')";
    };
    Monta({armazenado(901, 2, 22), armazenado(902, 1, 11),
           Diario(1, 1, "451100000", "2026-12-31", 33, "8", "0", "ORGAOCONCESSOR", "'3'"),
           Diario(2, 1, "999", "2026-12-31", 34, "0", "0")});
    m->ComboMesIndex = 12;  // the closing month: no lock check for the package without an entity
    m->ENTIDADE = "";
    m->gravatabela = m->GERA_ISOLADO = false;
    m->CONJUNTO = true;
    Parte(7);
    auto arquivo = Gera();
    ASSERT_TRUE(arquivo) << MemoTexto();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MURAVE_NATCONTRAPARTIDA_VISTO"), "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_ORGAOCONCESSOR"), "2");
    const std::string xml = Le(*arquivo);
    const auto um = xml.find("<Orgao>11</Orgao>"), dois = xml.find("<Orgao>22</Orgao>");
    ASSERT_NE(um, std::string::npos);
    ASSERT_NE(dois, std::string::npos);
    EXPECT_LT(um, dois);
    EXPECT_EQ(xml.find("<Orgao>3</Orgao>"), std::string::npos);
    EXPECT_EQ(Estado("(32)OrgaoConcessor"), monthly::kEstadoGerado);
    EXPECT_EQ(Estado("(30)OrgaoRecebedor"), monthly::kEstadoGerado);
    EXPECT_EQ(Estado("(29)LiquidacaoEmpenho"), -1);
    Valida(*arquivo, "MURAVE_CONTASCORRENTES_13_2026_A.XSD");
}

// The edge cases of the frame, one installation each.
// Parts 6 and 7: an inverted balance leaves the type with status 0, unless a blank key led to an empty-key
// listing that found no line, which clears the type's findings (the log keeps the inverted-balance line).
TEST_F(Orgaos, EmptyKeyListingThatFindsNothingClearsTheTypesFindings) {
    struct Caso {
        const char* orgao;
        int estado;
    } casos[] = {
        {"'3'", monthly::kEstadoErros},
        {"' '", monthly::kEstadoGerado},
        {"NULL", monthly::kEstadoErros},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.orgao);
        Monta({"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('451100099', 0, 'C', 'N', 32);",
               Diario(1, 1, "451100099", "2026-03-05", 4, "0", "50", "ORGAOCONCESSOR", c.orgao)});
        ASSERT_TRUE(Gera()) << MemoTexto();
        EXPECT_EQ(Estado("(32)OrgaoConcessor"), c.estado);
        const auto memo = Memo();
        EXPECT_TRUE(std::any_of(memo.begin(), memo.end(), [](const std::string& l) {
            return l.find("INVERTIDO EM RELAÇÃO A SUA NATUREZA!") != std::string::npos;
        })) << MemoTexto();
    }
}

TEST_F(Orgaos, FrameEdgeCases) {
    {  // January: a line of 1 January is before the period
        Monta({Diario(1, 1, "451100000", "2026-01-01", 1, "100", "0", "ORGAOCONCESSOR", "'007'"),
               Diario(2, 1, "451100000", "2026-01-15", 4, "10", "0", "ORGAOCONCESSOR", "'007'")});
        m->ComboMesIndex = 0;
        auto arquivo = Gera();
        ASSERT_TRUE(arquivo) << MemoTexto();
        EXPECT_EQ(Um("SELECT ORGAO || '/' || SALDOINICIAL || NATINICIAL || '/' || MOVIMENTOCREDITO || '/' || SALDOFINAL || "
                     "NATFINAL FROM ZMV_CCR_ORGAOCONCESSOR"),
                  "7/100.00C/10.00/110.00C");
        EXPECT_NE(Le(*arquivo).find("<Orgao>7</Orgao>"), std::string::npos);  // "007"
    }
    {  // four zero amounts: staged, deleted, never written
        Monta({Diario(1, 1, "451100000", "2026-03-05", 4, "0", "0", "ORGAOCONCESSOR", "'3'")});
        auto arquivo = Gera();
        ASSERT_TRUE(arquivo) << MemoTexto();
        EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_ORGAOCONCESSOR"), "0");
        EXPECT_EQ(Le(*arquivo).find("<OrgaoConcessor>"), std::string::npos);
        EXPECT_EQ(Estado("(32)OrgaoConcessor"), monthly::kEstadoGerado);
    }
    {  // -150.00 before the period on an account beginning with 1
        Monta({"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('111220000', 0, 'D', 'S', 32);",
               Diario(1, 1, "111220000", "2026-02-05", 4, "150", "0", "ORGAOCONCESSOR", "'3'"),
               Diario(2, 1, "111220000", "2026-03-05", 4, "0", "1", "ORGAOCONCESSOR", "'3'")});
        ASSERT_TRUE(Gera()) << MemoTexto();
        EXPECT_EQ(Um("SELECT SALDOINICIAL || NATINICIAL FROM ZMV_CCR_ORGAOCONCESSOR"), "150.00C");
    }
    {  // a liquidation date; the listing shows a null key of an account whose ESPECIFIC holds "(29)", whatever its tag
        Monta({"INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG, ESPECIFIC) VALUES ('622920199', 0, 'C', 'S', 5, "
               "'X (29)');",
               Diario(1, 1, "622920101", "2026-03-05", 4, "10", "0", "NDOC, ANO_DOC, CODLO, DATA_XML",
                      "15, 2025, '010203', '2026-03-05'"),
               Diario(2, 1, "622920101", "2026-03-06", 4, "10", "0", "ANO_DOC, CODLO, DATA_XML", "2025, '010203', '2026-03-06'"),
               Diario(3, 1, "622920199", "2026-03-07", 4, "10", "0", "NDOC, ANO_DOC, CODLO", "16, 2025, '010203'")});
        auto arquivo = Gera();
        ASSERT_TRUE(arquivo) << MemoTexto();
        EXPECT_NE(Le(*arquivo).find("<DataLiquidacao>2026-03-05</DataLiquidacao>"), std::string::npos);
        EXPECT_TRUE(NoMemo("ERRO TAG: (29)LIQUIDACAOEMPENHO"));
        EXPECT_TRUE(NoMemo("**Campo Número do Empenho (NDOC) não pode ser vazio"));
        EXPECT_TRUE(NoMemo("**Campo Data de Liquidação (DATA_XML) não pode ser vazio"));  // line 3, tag 5
        EXPECT_TRUE(NoMemo("TIPO DE LANÇAMENTO: LANÇAMENTO DE ROTINA MENSAL -- EVENTO: 10 -- GRUPO: 1 -- CONTROLE: 3"));
        Valida(*arquivo);
    }
    {  // March: the lines of its first and last days are the month's, the line of the day before is before it
        Monta({Empenho(1, "2026-02-28", 4, "0", "100"), Empenho(2, "2026-03-01", 4, "0", "1"),
               Empenho(3, "2026-03-31", 4, "0", "2"), Empenho(4, "2026-04-01", 4, "0", "4")});
        Parte(6);
        ASSERT_TRUE(Gera()) << MemoTexto();
        EXPECT_EQ(Um("SELECT SALDOINICIAL || NATINICIAL || '/' || MOVIMENTODEBITO || '/' || SALDOFINAL || NATFINAL "
                     "FROM ZMV_CCR_EMPENHOEMITIDO WHERE MES = '03'"),
                  "100.00D/3.00/103.00D");
    }
    {  // reversals: the month's credits (15) or debits (16) negative, staged and written with their sign
        Monta({Empenho(1, "2026-02-10", 4, "0", "100"), Empenho(2, "2026-03-10", 4, "-30", "0"),
               Empenho(3, "2026-03-11", 4, "0", "-5", "16")});
        Parte(6);
        auto arquivo = Gera();
        ASSERT_TRUE(arquivo) << MemoTexto();
        EXPECT_EQ(Todas("SELECT NUMEROEMPENHO || '/' || MOVIMENTOCREDITO || '/' || MOVIMENTODEBITO || '/' || SALDOFINAL || "
                        "NATFINAL FROM ZMV_CCR_EMPENHOEMITIDO WHERE MES = '03' ORDER BY NUMEROEMPENHO"),
                  (std::vector<std::string>{"15/-30.00/0.00/130.00D", "16/0.00/-5.00/5.00C"}));
        const std::string xml = Le(*arquivo);
        EXPECT_NE(xml.find("<MovimentoCredito>-30.00</MovimentoCredito>"), std::string::npos);
        EXPECT_NE(xml.find("<MovimentoDebito>-5.00</MovimentoDebito>"), std::string::npos);
    }
}

TEST_F(Orgaos, TextsOfTheClosingMonthAndOfTheCounterpartType) {
    Monta({// 29 inverted: a debit balance on a credit account that may not invert
           Diario(1, 1, "622920101", "2026-12-31", 33, "0", "10", "NDOC, ANO_DOC, CODLO, DATA_XML",
                  "15, 2025, '010203', '2026-12-31'"),
           // 36: an account with zero balance whose details are not
           Diario(2, 1, "361100000", "2026-06-10", 4, "0", "10", "BALCOC, DATA_XML", "'111110100', '2026-06-10'"),
           Diario(3, 1, "361100000", "2026-06-11", 4, "10", "0", "BALCOC, DATA_XML", "'211110100', '2026-06-11'"),
           Diario(4, 1, "999", "2026-12-31", 34, "0", "0"),
           // 36: a closing movement of a detail stored in December with another balance
           "INSERT INTO CONPLA_TCE (BALCO, DB, D_C, INVERTE_SALDO, TAG) VALUES ('361200000', 0, 'D', 'S', 36);",
           Diario(5, 1, "361200000", "2026-02-10", 4, "0", "10", "BALCOC, DATA_XML", "'111110100', '2026-06-10'"),
           Diario(6, 1, "361200000", "2026-12-31", 33, "0", "1", "BALCOC, DATA_XML", "'111110100', '2026-06-10'"),
           "INSERT INTO ZMV_CCR_CONTRAPARTIDA (PK_ZMV_CCR_CONTRAPARTIDA, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, "
           "CODIGO, CONTRAPARTIDA, NATCONTRAPARTIDA, DATALANCAMENTO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, "
           "MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (900, 0, 1, 10, '12', '2026', 0, '111110100', "
           "'D', '2026-06-10', '361200000', 0, 'D', 0, 0, 7, 'D')"});
    m->ComboMesIndex = 12;
    m->VERIFICA_DETALHAMENTO = true;
    ASSERT_TRUE(Gera()) << MemoTexto();
    const auto memo = Memo();
    const std::string hint =
        "SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO FINAL > VERIFICAÇÃO E AJUSTE DE SALDOS "
        "<VENCIMENTO DE EMPENHO>\" E EFETUE OS DEVIDOS ACERTOS";
    auto it = std::find(memo.begin(), memo.end(), hint);
    ASSERT_NE(it, memo.end());
    ASSERT_NE(it + 1, memo.end());
    EXPECT_EQ(*(it + 1), std::string(101, '*'));
    EXPECT_NE(std::find_if(memo.begin(), memo.end(),
                           [](const std::string& l) { return l.rfind("LIQUIDACAOEMPENHO(29): EMPENHO >= NUMERO: 15/2025", 0) == 0 &&
                                                             l.find("INVERTIDO EM RELAÇÃO A SUA NATUREZA!") != std::string::npos; }),
              memo.end());
    EXPECT_TRUE(NoMemo("ERRO TAG: (36)CONTRAPARTIDA VP "));
    EXPECT_TRUE(NoMemo("CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: 361100000; CONTRAPARTIDA: 111110100; DATA LANÇAMENTO: "
                       "2026-06-10 == SALDO: 10.00"));
    EXPECT_NE(std::find_if(memo.begin(), memo.end(),
                           [](const std::string& l) { return l.rfind("(36)CONTRAPARTIDAVP: SALDO DO XML ANTERIOR (7.00) DIFERENTE DO SALDO DO DIÁRIO (10.00) PARA A "
                                                                            "CONTA CONTRAPARTIDA: 111110100, NAT CONTRAPARTIDA: D", 0) == 0; }),
              memo.end());
}

// A granting body's stored row is found by its body as staged: "007" in the diary finds the February row of
// body 7 with its balance; the row of body 8 is another body.
TEST_F(Orgaos, GrantingBodyStoredRowFoundByItsBody) {
    const std::string naoEncontrado =
        "ORGAOCONCESSOR(32): ORGÃO CONCESSOR >= ORGÃO: 7, CONTA CONTABIL: 451100000, ENTIDADE QVOR: 1 COM SALDO DE 30.00 E "
        "NÃO ENCONTRANDO NO XML ANTERIOR!";
    for (const auto& [orgao, vezes] : {std::pair<const char*, int>{"7", 0}, {"8", 1}}) {
        SCOPED_TRACE(orgao);
        Monta({Diario(1, 1, "451100000", "2026-02-10", 4, "30", "0", "ORGAOCONCESSOR", "'007'"),
               Diario(2, 1, "451100000", "2026-03-10", 4, "5", "0", "ORGAOCONCESSOR", "'007'"),
               "INSERT INTO ZMV_CCR_ORGAOCONCESSOR (PK_ZMV_CCR_ORGAOCONCESSOR, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, "
               "EXERC, CODIGO, ORGAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, "
               "SALDOFINAL, NATFINAL) VALUES (900, 0, 1, 10, '02', '2026', 0, " + std::string(orgao) +
                   ", '451100000', 0, 'C', 30, 0, 30, 'C')"});
        Gera();
        EXPECT_EQ(VezesNoMemo(naoEncontrado), vezes) << MemoTexto();
        for (const auto& l : Memo()) EXPECT_EQ(l.find("ORGAOCONCESSOR(32): SALDO DO XML"), std::string::npos) << l;
        EXPECT_EQ(Um("SELECT ORGAO || '/' || SALDOINICIAL || '/' || SALDOFINAL FROM ZMV_CCR_ORGAOCONCESSOR WHERE MES = '03'"),
                  "7/30.00/35.00");
    }
}

// The closing months' detail check of 36 (and of 30, with its body) looks at the entity, account, counterpart and
// entry date only: lines of one counterpart and date whose natures differ (the database left them so) cancel out
// and are not listed, while the month's rows keep them apart.
TEST_F(Orgaos, CounterpartDetailCheckLeavesTheNatureOut) {
    Monta({"CREATE OR ALTER PROCEDURE MURAVE_NATCONTRAPARTIDA (EMPRESA INTEGER, MES VARCHAR(2), ORIGEM VARCHAR(20), "
           "DB INTEGER = -1) AS BEGIN END",
           Diario(1, 1, "361100000", "2026-06-10", 4, "0", "10", "BALCOC, NATCONTRAPARTIDA, DATA_XML",
                  "'111110100', 'D', '2026-06-10'"),
           Diario(2, 1, "361100000", "2026-06-11", 4, "10", "0", "BALCOC, NATCONTRAPARTIDA, DATA_XML",
                  "'111110100', 'C', '2026-06-10'"),
           // the same for a receiving body (30)
           Diario(4, 1, "351100000", "2026-06-10", 4, "0", "10", "ORGAORECEBEDOR, BALCOC, NATCONTRAPARTIDA, DATA_XML",
                  "'7', '111110100', 'D', '2026-06-10'"),
           Diario(5, 1, "351100000", "2026-06-11", 4, "10", "0", "ORGAORECEBEDOR, BALCOC, NATCONTRAPARTIDA, DATA_XML",
                  "'7', '111110100', 'C', '2026-06-10'"),
           Diario(3, 1, "999", "2026-12-31", 34, "0", "0")});
    m->ComboMesIndex = 12;
    m->VERIFICA_DETALHAMENTO = true;
    Gera();
    EXPECT_FALSE(NoMemo("ERRO TAG: (36)CONTRAPARTIDA VP ")) << MemoTexto();
    EXPECT_FALSE(NoMemo("ERRO TAG: (30)ORGAORECEBEDOR "));
    for (const auto& l : Memo()) EXPECT_EQ(l.rfind("CONTA CORRENTE: UG: 1; CONTA CONTÁBIL: ", 0), std::string::npos) << l;
    // month 6: the two natures are two rows and two items, each with its counterpart, nature and date; the May
    // row stored under another entry date is another detail
    Monta({"CREATE OR ALTER PROCEDURE MURAVE_NATCONTRAPARTIDA (EMPRESA INTEGER, MES VARCHAR(2), ORIGEM VARCHAR(20), "
           "DB INTEGER = -1) AS BEGIN END",
           Diario(1, 1, "361100000", "2026-05-10", 4, "0", "10", "BALCOC, NATCONTRAPARTIDA, DATA_XML",
                  "'111110100', 'D', '2026-06-10'"),
           Diario(2, 1, "361100000", "2026-06-12", 4, "0", "1", "BALCOC, NATCONTRAPARTIDA, DATA_XML",
                  "'111110100', 'D', '2026-06-10'"),
           Diario(3, 1, "361100000", "2026-06-11", 4, "0", "4", "BALCOC, NATCONTRAPARTIDA, DATA_XML",
                  "'111110100', 'C', '2026-06-10'"),
           "INSERT INTO ZMV_CCR_CONTRAPARTIDA (PK_ZMV_CCR_CONTRAPARTIDA, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, "
           "CODIGO, CONTRAPARTIDA, NATCONTRAPARTIDA, DATALANCAMENTO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, "
           "MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (900, 0, 1, 10, '05', '2026', 0, '111110100', "
           "'D', '2026-06-09', '361100000', 0, 'D', 0, 0, 10, 'D')"});
    m->ComboMesIndex = 5;
    const auto arquivo = Gera();
    EXPECT_EQ(Todas("SELECT NATCONTRAPARTIDA || '/' || DATALANCAMENTO || '/' || SALDOFINAL FROM ZMV_CCR_CONTRAPARTIDA "
                    "WHERE MES = '06' ORDER BY NATCONTRAPARTIDA"),
              (std::vector<std::string>{"C/2026-06-10/4.00", "D/2026-06-10/11.00"}));
    EXPECT_TRUE(NoMemo("(36)CONTRAPARTIDAVP: CONTRAPARTIDA VP >= CONTA CONTABIL: 361100000, CONTRAPARTIDA: 111110100, NAT "
                       "CONTRAPARTIDA: D, DATA LANÇAMENTO: 2026-06-10, ENTIDADE QVOR: 1 COM SALDO DE 10.00 E NÃO "
                       "ENCONTRANDO NO XML ANTERIOR!"))
        << MemoTexto();
    ASSERT_TRUE(arquivo) << MemoTexto();
    std::string xml;
    for (char c : Le(*arquivo))
        if (c != ' ' && c != '\r' && c != '\n') xml += c;
    for (const char* natureza : {"C", "D"})
        EXPECT_NE(xml.find(std::string("<Entidade>10</Entidade><ContrapartidaVP>111110100</ContrapartidaVP>"
                                       "<CodigoTipoLancamento>") + natureza +
                           "</CodigoTipoLancamento><DataLancamento>2026-06-10</DataLancamento><ContaContabil>361100000"),
                  std::string::npos)
            << natureza;
}

TEST_F(Orgaos, CancelAfterTheMonthQueryAndABadBodyKeepTheStoredMonth) {
    Monta({Empenho(2, "2026-03-10", 4, "0", "50"), EmpenhoArmazenado("03", "1.00")});
    Parte(6);
    m->PedeCancelamento();
    dialogos.Responde(ui::ResultadoModal::Sim);  // "Cancelar?"
    EXPECT_FALSE(Gera());
    EXPECT_EQ(dialogos.Ultimo().texto, "Cancelar?");
    EXPECT_EQ(Todas("SELECT PK_ZMV_CCR_EMPENHOEMITIDO FROM ZMV_CCR_EMPENHOEMITIDO"), (std::vector<std::string>{"900"}));

    // a body that is not a whole number: the conversion error ends the document, the month rolls back
    Monta({Diario(1, 1, "451100000", "2026-03-05", 4, "8", "0", "ORGAOCONCESSOR", "'X1'"),
           "INSERT INTO ZMV_CCR_ORGAOCONCESSOR (PK_ZMV_CCR_ORGAOCONCESSOR, DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, "
           "CODIGO, ORGAO, CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) "
           "VALUES (900, 0, 1, 10, '03', '2026', 0, 5, '451100000', 0, 'C', 9, 0, 9, 'C')"});
    EXPECT_FALSE(Gera());
    const auto memo = Memo();
    EXPECT_TRUE(std::any_of(memo.begin(), memo.end(), [](const std::string& l) {
        return l.rfind("ERRO: ", 0) == 0 && l.find("X1") != std::string::npos;
    }));
    EXPECT_EQ(Todas("SELECT PK_ZMV_CCR_ORGAOCONCESSOR FROM ZMV_CCR_ORGAOCONCESSOR"), (std::vector<std::string>{"900"}));
}

// A builder sends a fixed set of statements: the month's rows are read in bulk and staged through one
// insert of many rows at a time, so a thousand details cost only a few statements more than ten.
TEST_F(Orgaos, AThousandDetailsSendInBlocksOfRows) {
    auto enviadas = [&](int detalhes) {
        Monta({"INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (1, 0, '1', 1)"});  // an entity with records
        dm->Conexao.ExecuteImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " + std::to_string(detalhes) +
            ") DO BEGIN INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, ORGAORECEBEDOR, "
            "BALCOC, DATA_XML) VALUES (:I + 1, 0, 1, '351100000', '2026-03-05', 4, 0, 1, MOD(:I, 100), '211110100', "
            "DATEADD(:I / 100 DAY TO DATE '2026-03-01')); I = I + 1; END END");
        const auto antes = db::InstrucoesEnviadas();
        EXPECT_TRUE(Gera()) << MemoTexto();
        const auto n = db::InstrucoesEnviadas() - antes;
        EXPECT_EQ(Um("SELECT COUNT(*) FROM ZMV_CCR_ORGAORECEBEDOR"), std::to_string(detalhes));
        return n;
    };
    const auto dez = enviadas(10);
    EXPECT_GT(dez, 0u);
    // the rows are staged in blocks: a thousand cost a few statements more than ten, far fewer than one a row
    const auto mil = enviadas(1000);
    EXPECT_GE(mil, dez);
    EXPECT_LE(mil, dez + 1000 / 10);
}

}  // namespace
