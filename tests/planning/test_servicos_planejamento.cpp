// The planning data module's document-preparation services on a temporary installation with two partitions:
// the function and application-code checks with the screen's log, the four-month period, the plan's revenue
// forecast with its deductions, the laws, and the rule of an action being in force on a date.
#include <gtest/gtest.h>

#include <memory>

#include "DataModules/tdm/BaseDados.h"
#include "planning/udmInicial.h"
#include "platform/db/Query.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::planning;

namespace {

class ServicosPlanejamento : public ::testing::Test {
protected:
    void SetUp() override {
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'PREFEITURA', '2026', 'SP', '1');",
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (2, 1, 1, 'OUTRO', '2026', 'SP', '2');",
        };
        inst = std::make_unique<test::TestInstallation>(o);
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        dm = std::make_unique<datamodules::TDM>();
        m = std::make_unique<TdmInicial>(*dm);
        log.adicionaLinha = [this](const std::string& l) { linhas.push_back(l); };
        log.imagemLinha = [this](int linha, int imagem) { imagens.emplace_back(linha, imagem); };
    }
    void TearDown() override {
        m.reset();
        dm.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    void Executa(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }

    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<TdmInicial> m;
    TLogPlanejamento log;
    std::vector<std::string> linhas;
    std::vector<std::pair<int, int>> imagens;
};

TEST_F(ServicosPlanejamento, ValidaFuncao) {
    const std::string validas =
        " (VÁLIDAS: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 99)!";
    struct Caso {
        const char* codigo;
        std::string linha;  // "" accepted
    };
    const Caso casos[] = {
        {"99", ""}, {"28", ""}, {"1", ""},
        {"0", "ERRO: MÓDULO LOA - FUNÇÃO INVÁLIDA PARA MURAVE ->0" + validas},
        {"29", "ERRO: MÓDULO LOA - FUNÇÃO INVÁLIDA PARA MURAVE ->29" + validas},
        {"100", "ERRO: MÓDULO LOA - FUNÇÃO INVÁLIDA PARA MURAVE ->100" + validas},
        {"", "ERRO: MÓDULO LOA - FUNÇÃO NÃO FOI INFORMADA, ENTRE NO MÓDULO E INFORME UMA FUNÇÃO VÁLIDA " + validas},
        {"  ", "ERRO: MÓDULO LOA - FUNÇÃO NÃO FOI INFORMADA, ENTRE NO MÓDULO E INFORME UMA FUNÇÃO VÁLIDA " + validas},
    };
    for (const auto& c : casos) {
        linhas.clear();
        imagens.clear();
        EXPECT_EQ(VALIDA_FUNCAO("LOA", c.codigo, 5, log), c.codigo);
        if (c.linha.empty()) {
            EXPECT_TRUE(linhas.empty()) << c.codigo;
            EXPECT_TRUE(imagens.empty()) << c.codigo;
        } else {
            EXPECT_EQ(linhas, (std::vector<std::string>{c.linha})) << c.codigo;
            EXPECT_EQ(imagens, (std::vector<std::pair<int, int>>{{5, 3}})) << c.codigo;
        }
    }
    EXPECT_EQ(VALIDA_ACAO("x", "2001"), "2001");
}

TEST_F(ServicosPlanejamento, VerificaCodigoAplicacao) {
    for (const char* g : {"252", "611", "0", "620"}) EXPECT_EQ(codigo_aplicacao::VERIFICA_CODIGO_APLICACAO(g, "P", 4, 2, log), 1) << g;
    EXPECT_TRUE(linhas.empty());
    for (const char* g : {"254", "613", "abc"}) EXPECT_EQ(codigo_aplicacao::VERIFICA_CODIGO_APLICACAO(g, "ERRO: FICHA 7 -", 4, 2, log), 0) << g;
    EXPECT_EQ(linhas.front(), "ERRO: FICHA 7 - GRUPO DO CODIGO DE APLICAÇÃO = 254");
    EXPECT_EQ(imagens.front(), std::make_pair(2, 4));
}

TEST_F(ServicosPlanejamento, PeriodoQuadrimestral) {
    struct Caso {
        const char *ano, *mes, *inicio, *fim;
    };
    const Caso casos[] = {{"2026", "04", "01.01.2026", "30.04.2026"},
                          {"2026", "08", "01.05.2026", "31.08.2026"},
                          {"2028", "12", "01.09.2028", "31.12.2028"}};
    for (const auto& c : casos) {
        const auto p = PeriodoQuadrimestre(c.ano, c.mes);
        EXPECT_EQ(p.TextoInicio(), c.inicio);
        EXPECT_EQ(p.TextoFim(), c.fim);
    }
    // without year or month the period given stays
    const TPeriodoPlanejamento dado{db::EncodeDate(2026, 2, 3), db::EncodeDate(2026, 3, 4)};
    EXPECT_EQ(PeriodoQuadrimestre("", "08", dado).TextoInicio(), "03.02.2026");
    EXPECT_EQ(PeriodoQuadrimestre("2026", "", dado).TextoFim(), "04.03.2026");
}

TEST_F(ServicosPlanejamento, ReceitaComDeducoes) {
    Executa("INSERT INTO PPA_CADREC (PK_PPA_CADREC, DB, CODIGO) VALUES (1, 0, '11125001011')");
    Executa("INSERT INTO PPA_CADREC (PK_PPA_CADREC, DB, CODIGO) VALUES (2, 0, '91125001010')");
    Executa("INSERT INTO PPA_CADREC (PK_PPA_CADREC, DB, CODIGO) VALUES (3, 0, '95170001010')");
    Executa("INSERT INTO PPA_CADREC (PK_PPA_CADREC, DB, CODIGO) VALUES (4, 0, '11130001021')");
    Executa("INSERT INTO PPA_CADREC (PK_PPA_CADREC, DB, CODIGO) VALUES (5, 0, '99000000001')");  // left out
    Executa("INSERT INTO PPA_CADREC (PK_PPA_CADREC, DB, CODIGO) VALUES (6, 0, '17180000000')");  // eleventh 0: left out
    Executa("INSERT INTO PPA_CADREC (PK_PPA_CADREC, DB, CODIGO) VALUES (7, 1, '11125001010')");
    const char* linhasReceita[] = {
        "(1, 0, 1, 'C', NULL, 100, 10, 1, 0)", "(2, 0, 2, 'C', NULL, -20, 0, 0, 0)", "(3, 0, 3, 'C', 'D', -5, 0, 0, 0)",
        "(4, 0, 4, 'C', NULL, 50, 0, 0, 0)",   "(5, 0, 5, 'C', NULL, 999, 0, 0, 0)", "(6, 0, 6, 'C', NULL, 999, 0, 0, 0)",
        "(7, 1, 7, 'C', NULL, 999, 0, 0, 0)",  "(8, 0, 1, 'P', NULL, 999, 0, 0, 0)",
    };
    for (const char* v : linhasReceita)
        Executa(std::string("INSERT INTO PPA_RECEITA (PK_PPA_RECEITA, DB, FK_PPA_CADREC, TIPO, ADM, ANO1, ANO2, ANO3, ANO4) VALUES ") + v);
    m->RETORNA_RECEITA();
    std::vector<std::string> r;
    for (m->CdsReceita.First(); !m->CdsReceita.Eof(); m->CdsReceita.Next())
        r.push_back(m->CdsReceita.FieldByName("CODIGO").AsString() + "|" + m->CdsReceita.FieldByName("RECEITADEDUCAO").AsString() +
                    "|" + m->CdsReceita.FieldByName("TIPO").AsString() + "|" + m->CdsReceita.FieldByName("ANO1").AsDecimal().ToString());
    EXPECT_EQ(r, (std::vector<std::string>{"11000000|1|DIRETA|150.0000", "11000000|2|DIRETA|-20.0000",
                                           "17000000|2|INDIRETA|-5.0000"}));
    m->Sumario.First();
    EXPECT_EQ(m->Sumario.FieldByName("TOTALRECEITA").AsDecimal().ToString(), "161.0000");
}

TEST_F(ServicosPlanejamento, LeisDoOrcamentoEDoPlano) {
    Executa("INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DTLEI) VALUES (1, 0, '321', '2025-12-10')");
    Executa("INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DTLEI) VALUES (2, 1, '999', '2025-12-10')");
    Executa("INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, LEI, DTLEI, MODULO, TIPO_LANC) VALUES (1, 0, '55', '2025-06-01', 'PPA', 'NV')");
    Executa("INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, LEI, DTLEI, MODULO, TIPO_LANC) VALUES (2, 1, '77', '2025-06-01', 'LDO', 'NV')");
    EXPECT_EQ(m->LEIORCAMENTO(), "321/2025");
    EXPECT_EQ(m->LEIPPA(), "55/2025");
    EXPECT_EQ(m->LEILDO(), "");
}

TEST_F(ServicosPlanejamento, AcaoEmVigorNaData) {
    // laws: 10 applies from 01.05.2026, 11 from 01.09.2026; one of another partition
    Executa("INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, MODULO, TIPO_LANC, DTINIALT) VALUES (10, 0, 'ALT', 'AL', '2026-05-01')");
    Executa("INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, MODULO, TIPO_LANC, DTINIALT) VALUES (11, 0, 'ALT', 'AL', '2026-09-01')");
    Executa("INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, MODULO, TIPO_LANC, DTINIALT) VALUES (12, 1, 'ALT', 'AL', '2026-01-01')");
    Executa("INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, DB, PROGRAMA, TIPO_LANC, LDO) VALUES (1, 0, '0001', 'NV', 'S')");
    Executa("INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (1, 0, '2001', 'Manutencao', 'A')");
    Executa("INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO) VALUES (2, 0, '1001', 'Obra', 'P')");
    const char* acoes[] = {
        "(1, 0, 1, 1, 'NV', NULL)",  // approved: in force until excluded by law 10
        "(2, 0, 1, 2, 'IN', 10)",    // included by law 10
        "(3, 0, 1, 2, 'IN', 11)",    // included by law 11
        "(4, 0, 1, 1, 'NV', NULL)",  // approved, never excluded
        "(5, 1, 1, 1, 'IN', 12)",    // another partition
    };
    for (const char* v : acoes)
        Executa(std::string("INSERT INTO PPA_ACOES (PK_PPA_ACOES, DB, FK_PPA_PROGRAMA, FK_TABPROJATIV, TIPO_LANC, FK_PPA_CADASTRO) VALUES ") + v);
    Executa("INSERT INTO PPA_ACAOALT (PK_PPA_ACAOALT, DB, FK_PPA_ACOES, SITUACAO, FK_PPA_CADASTRO) VALUES (1, 0, 1, 'EX', 10)");
    Executa("INSERT INTO PPA_ACAOALT (PK_PPA_ACAOALT, DB, FK_PPA_ACOES, SITUACAO, FK_PPA_CADASTRO) VALUES (2, 0, 4, 'AL', 10)");
    EXPECT_EQ(m->AcoesEmVigor(db::EncodeDate(2026, 4, 30)), (std::vector<int64_t>{1, 4}));
    // on the day law 10 applies: action 2 is included, action 1 excluded; law 11 applies later
    EXPECT_EQ(m->AcoesEmVigor(db::EncodeDate(2026, 5, 1)), (std::vector<int64_t>{2, 4}));
    EXPECT_EQ(m->AcoesEmVigor(db::EncodeDate(2026, 12, 31)), (std::vector<int64_t>{2, 3, 4}));
    // the actions in force at the fiscal year's start, one row per action code
    m->RETORNA_ACAO("LDO", "I");
    ASSERT_EQ(m->CdsAcao.RecordCount(), 1);
    EXPECT_EQ(m->CdsAcao.FieldByName("PROJATIV").AsString(), "2001");
    m->Sumario.First();
    EXPECT_EQ(m->Sumario.FieldByName("QTDACAO").AsInteger(), 1);
}

}  // namespace
