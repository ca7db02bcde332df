// The planning data module's document-preparation services on a temporary installation with two partitions:
// the function and application-code checks with the screen's log, the four-month period, the plan's revenue
// forecast with its deductions, the laws, and the rule of an action being in force on a date.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataModules/tdm/BaseDados.h"
#include "planning/udmInicial.h"
#include "shell/RotinasGerais.h"
#include "platform/db/Query.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::planning;

namespace {

// Each test gets its own installation and its own data module, so rows seeded by one test do not
// reach another. Tests put rows in through Executa and Insere, call a service on m, and read the
// answer from the datasets that m or dm holds. Expected results contain rows with DB 0; rows with
// DB 1 carry values such as 999 so that a service ignoring the partition gives a visibly wrong
// total.
class ServicosPlanejamento : public ::testing::Test {
protected:
    // The order matters: the installation and the program paths are in place before the TDM is
    // built, and TdmInicial comes last because it is constructed on that TDM.
    void SetUp() override {
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        // One client record per partition, both of 2026. That year is what makes 01.01.2026 the
        // start of the fiscal year in the tests that pass no year or month.
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'PREFEITURA', '2026', 'SP', '1');",
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (2, 1, 1, 'OUTRO', '2026', 'SP', '2');",
        };
        inst = std::make_unique<test::TestInstallation>(o);
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        dm = std::make_unique<datamodules::TDM>();
        m = std::make_unique<TdmInicial>(*dm);
        // The log hands its output to callbacks. Both capture this, so they must not be called
        // after the fixture is gone; they append, which is why a test checking several cases has
        // to clear the vectors between them.
        log.adicionaLinha = [this](const std::string& l) { linhas.push_back(l); };
        log.imagemLinha = [this](int linha, int imagem) { imagens.emplace_back(linha, imagem); };
    }
    // TdmInicial was built on *dm and therefore goes first. The program paths are cleared only
    // after both modules are gone, while the installation they lead to still exists.
    void TearDown() override {
        m.reset();
        dm.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    // Runs the text as given on the connection of the current dm, so a row written here is visible
    // to the services of the same module. It needs a live dm, which matters in the test that
    // replaces it.
    void Executa(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }

    // Sends one INSERT per entry, each entry being a full tuple with its parentheses. The
    // parameter linhas hides the log vector of the same name inside this method.
    void Insere(const std::string& tabela, const std::string& colunas, std::initializer_list<const char*> linhas) {
        for (const char* l : linhas) Executa("INSERT INTO " + tabela + " (" + colunas + ") VALUES " + l);
    }
    // The rows of a dataset, each the fields given joined by "|" ("-" for a null, decimals with their scale).
    static std::vector<std::string> Linhas(db::Dataset& d, std::initializer_list<const char*> campos) {
        // Rewinds the dataset first, so the caller's position does not matter, but leaves it at
        // Eof. Tests that read a single field afterwards call First() again, for example before
        // checking ORGAO and UE.
        std::vector<std::string> r;
        for (d.First(); !d.Eof(); d.Next()) {
            std::string l;
            for (const char* c : campos) {
                auto& f = d.FieldByName(c);
                // A null prints as "-" and an empty text as nothing, so the two stay apart:
                // "0003|P|PROGRAMA TRES||Justifica 3" holds an empty objective, not a null one.
                // Decimals keep their scale, so "150.00" and "150.0000" do not compare equal.
                l += (l.empty() ? "" : "|") + (f.IsNull()                           ? std::string("-")
                                                : f.Type() == db::FieldType::Decimal ? f.AsDecimal().ToString()
                                                                                      : f.AsString());
            }
            r.push_back(l);
        }
        return r;
    }
    // Reads the first row of the summary as decimal text, so counts come out with four decimals
    // too: three actions read "3.0000".
    std::string Sumario(const char* campo) {
        m->Sumario.First();
        return m->Sumario.FieldByName(campo).AsDecimal().ToString();
    }
    // A plan of 2026 (its budget guidelines' year the first) with altering laws applying from 01.01, 01.05
    // and 01.09; its programs, actions and goals, and rows of another partition.
    void SemeiaPlano() {
        // Law 9 applies from 01.01, law 10 from 01.05 and law 11 from 01.09. The dates fall on the
        // first days of the three four-month periods, so each period brings in exactly one law of
        // this partition. Law 12 also applies from 01.01 but belongs to DB 1.
        Insere("PPA_CADASTRO", "PK_PPA_CADASTRO, DB, CODLEI, ANOINI, MODULO, TIPO_LANC, DTINIALT",
               {"(1, 0, 1, 2026, 'PPA', 'NV', NULL)", "(2, 0, 2, 2026, 'LDO', 'NV', NULL)",
                "(9, 0, 9, NULL, 'ALT', 'AL', '2026-01-01')", "(10, 0, 10, NULL, 'ALT', 'AL', '2026-05-01')",
                "(11, 0, 11, NULL, 'ALT', 'AL', '2026-09-01')", "(12, 1, 12, NULL, 'ALT', 'AL', '2026-01-01')"});
        // The CODMURAVE values of these three tables, 101, 21 and 211, are what the services
        // return as UG, UO and UE and join into keys such as "101.21.211.0001.2001". The plain
        // codes '02', '01', '01' appear instead as CODLO 020101.
        Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODMURAVE) VALUES (1, 0, 1, 'PREF', '101')");
        Executa("INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, CODMURAVE) VALUES (1, 0, '02', '01', '21')");
        Executa("INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, CODMURAVE, FK_TABORGAO) "
                "VALUES (1, 0, '02', '01', '01', '020101', '211', 1)");
        // REENVIO 'S' marks a row for the re-send mode "R", and TIPOREENVIO gives the operation
        // reported for it. Program 0005 is the one marked here in this partition; 0004 is marked
        // as well, but in DB 1.
        Insere("TABPROGRAMA", "PK_TABPROGRAMA, DB, PROGRAMA, TIPO, NOME, REENVIO, TIPOREENVIO",
               {"(1, 0, '0001', 'P', 'PROGRAMA UM', 'N', NULL)", "(2, 0, '0002', 'A', 'PROGRAMA DOIS', NULL, NULL)",
                "(3, 0, '0003', 'P', 'PROGRAMA TRES', NULL, NULL)", "(5, 0, '0005', 'P', 'PROGRAMA CINCO', 'S', 'I')",
                "(4, 1, '0004', 'P', 'OUTRA PARTICAO', 'S', 'I')"});
        // 1 approved; 2 included by the May law; 3 approved and excluded by the May law; 5 approved, marked
        Insere("PPA_PROGRAMA", "PK_PPA_PROGRAMA, DB, CODPROG, FK_TABPROGRAMA, TIPO_LANC, FK_PPA_CADASTRO, PPA, LDO",
               {"(1, 0, 1, 1, 'NV', NULL, 'S', 'S')", "(2, 0, 2, 2, 'IN', 10, 'S', 'N')", "(3, 0, 3, 3, 'NV', NULL, 'S', 'S')",
                "(5, 0, 5, 5, 'NV', NULL, 'S', 'S')", "(4, 1, 4, 4, 'NV', NULL, 'S', 'S')"});
        // Exclusions are rows of their own and leave the program row untouched. Program 3 is thus
        // in force on 01.01 and gone from 01.05, when law 10 applies.
        Executa("INSERT INTO PPA_PROGALT (PK_PPA_PROGALT, DB, FK_PPA_PROGRAMA, SITUACAO, FK_PPA_CADASTRO) VALUES (1, 0, 3, 'EX', 10)");
        // The unit ' un ' has blanks on both sides on purpose: the action service is expected to
        // return it trimmed, as "un".
        Insere("TABPROJATIV", "PK_TABPROJATIV, DB, PROJATIV, NOME, TIPO, PRODUTO, UNIDADE, REENVIO, TIPOREENVIO",
               {"(1, 0, '2001', 'Manutencao', 'A', 'Servico', ' un ', 'S', 'I')", "(2, 0, '1001', 'Obra', 'P', NULL, NULL, 'N', NULL)",
                "(3, 0, '2002', 'Apoio', 'A', NULL, NULL, NULL, NULL)", "(4, 1, '2001', 'Outra', 'A', NULL, NULL, 'S', 'I')"});
        // 1 and 2: one functional key, the goals of 1 all 0; 3: included in May; 4: excluded in May; 6: 1001
        // included again by the September law; 5: another partition
        Insere("PPA_ACOES",
               "PK_PPA_ACOES, DB, CODACAO, FK_PPA_PROGRAMA, FK_TABPROJATIV, EMPRESA, FK_TABUNIDADE, PODER, ORGAO, UNIDADE, "
               "FUNCAO, SUBFUNCAO, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, FK_PPA_CADASTRO",
               {"(1, 0, 101, 1, 1, 1, 1, '02', '01', '01', '04', '122', 0, 0, 0, 0, 10, 20, 30, 40, 'NV', NULL)",
                "(2, 0, 102, 1, 1, 1, 1, '02', '01', '01', '04', '122', 5, 6, 7, 8, 1, 2, 3, 4, 'NV', NULL)",
                "(3, 0, 103, 2, 2, 1, 1, '02', '01', '01', '04', '122', 1, 0, 0, 0, 100, 0, 0, 0, 'IN', 10)",
                "(4, 0, 104, 3, 3, 1, 1, '02', '01', '01', '04', '122', 0, 0, 0, 0, 7, 0, 0, 0, 'NV', NULL)",
                "(6, 0, 106, 1, 2, 1, 1, '02', '01', '01', '04', '122', 0, 0, 0, 0, 0, 0, 0, 0, 'IN', 11)",
                "(5, 1, 105, 4, 4, 1, 1, '02', '01', '01', '04', '122', 9, 9, 9, 9, 999, 0, 0, 0, 'NV', NULL)"});
        // Alterations are amounts to add, not new values, and a null adds nothing. Action 1 has
        // ANO1 10 and gets 5 in May, so it stands at 15 in August. The 1000 and 100 of action 2
        // wait for September, so a result in the thousands means that a later law was applied too
        // early.
        Insere("PPA_ACAOALT", "PK_PPA_ACAOALT, DB, FK_PPA_ACOES, SITUACAO, FK_PPA_CADASTRO, ANO1, META1",
               {"(1, 0, 1, 'AL', 10, 5, 0)", "(2, 0, 4, 'EX', 10, NULL, NULL)", "(3, 0, 2, 'AL', 11, 1000, 100)",
                "(4, 0, 1, 'AL', 11, NULL, 3)", "(5, 1, 5, 'AL', 12, 999, 999)"});
        // M0 is inserted after M1 to M4, so expected lists that begin with M0 show that the goals
        // come out ordered by code and not by key.
        Insere("PPA_METAS", "PK_PPA_METAS, DB, CODMETA, CODTCE, FK_PPA_PROGRAMA, DESCRICAO, UNIDADE, TIPO_LANC, FK_PPA_CADASTRO, REENVIO",
               {"(1, 0, 'M1', '11', 1, 'Ind 1', '%', 'NV', NULL, 'N')", "(2, 0, 'M2', '12', 2, 'Ind 2', 'un', 'IN', 10, 'N')",
                "(3, 0, 'M3', '13', 3, 'Ind 3', 'un', 'NV', NULL, 'N')", "(4, 0, 'M4', '14', 5, 'Ind 4', 'kg', 'NV', NULL, 'S')",
                "(5, 0, 'M0', '10', 1, 'Ind 0', 'x', 'NV', NULL, 'S')", "(6, 1, 'M5', '15', 4, 'Outra', 'x', 'NV', NULL, 'S')"});
        // Goal M3 is excluded from 01.01 while its program 0003 stays until May. A goal can
        // therefore be out of force before the program that owns it.
        Executa("INSERT INTO PPA_METAALT (PK_PPA_METAALT, DB, FK_PPA_METAS, SITUACAO, FK_PPA_CADASTRO) VALUES (1, 0, 3, 'EX', 9)");
    }

    // Declared in the order of construction, so that even without TearDown the destruction would
    // run from m to dm to inst.
    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<TdmInicial> m;
    TLogPlanejamento log;
    std::vector<std::string> linhas;
    // Pairs of log line and image, in the order in which the callback receives them.
    std::vector<std::pair<int, int>> imagens;
};

// VALIDA_FUNCAO returns the code it was given even when it refuses it. The refusal shows only in
// the log, so the test checks the text line and the image as well as the return value.
TEST_F(ServicosPlanejamento, ValidaFuncao) {
    // The list begins with a blank. The message for a missing function ends in a blank of its own,
    // so two stand together there, and the expected text has to keep both.
    const std::string validas =
        " (VÁLIDAS: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 99)!";
    struct Caso {
        const char* codigo;
        std::string linha;  // "" accepted
    };
    // The cases sit on the edges of the accepted codes: 1 and 28 are in with 0 and 29 out, and 99
    // is in with 100 out. Two blanks count as no function given, but come back unchanged as two
    // blanks.
    const Caso casos[] = {
        {"99", ""}, {"28", ""}, {"1", ""},
        {"0", "ERRO: MÓDULO LOA - FUNÇÃO INVÁLIDA PARA MURAVE ->0" + validas},
        {"29", "ERRO: MÓDULO LOA - FUNÇÃO INVÁLIDA PARA MURAVE ->29" + validas},
        {"100", "ERRO: MÓDULO LOA - FUNÇÃO INVÁLIDA PARA MURAVE ->100" + validas},
        {"", "ERRO: MÓDULO LOA - FUNÇÃO NÃO FOI INFORMADA, ENTRE NO MÓDULO E INFORME UMA FUNÇÃO VÁLIDA " + validas},
        {"  ", "ERRO: MÓDULO LOA - FUNÇÃO NÃO FOI INFORMADA, ENTRE NO MÓDULO E INFORME UMA FUNÇÃO VÁLIDA " + validas},
    };
    for (const auto& c : casos) {
        // Without clearing, the message of the previous refused case would still be there and the
        // comparison with a single expected line would fail.
        linhas.clear();
        imagens.clear();
        EXPECT_EQ(VALIDA_FUNCAO("LOA", c.codigo, 5, log), c.codigo);
        if (c.linha.empty()) {
            EXPECT_TRUE(linhas.empty()) << c.codigo;
            EXPECT_TRUE(imagens.empty()) << c.codigo;
        } else {
            EXPECT_EQ(linhas, (std::vector<std::string>{c.linha})) << c.codigo;
            // The 5 is the line number passed to the call; 3 is the image set on a refusal.
            EXPECT_EQ(imagens, (std::vector<std::pair<int, int>>{{5, 3}})) << c.codigo;
        }
    }
    EXPECT_EQ(VALIDA_ACAO("x", "2001"), "2001");
}

// The answer is 1 for an accepted group and 0 for a refused one. Accepted groups log nothing, not
// even the prefix given by the caller.
TEST_F(ServicosPlanejamento, VerificaCodigoAplicacao) {
    for (const char* g : {"252", "611", "0", "620"}) EXPECT_EQ(codigo_aplicacao::VERIFICA_CODIGO_APLICACAO(g, "P", 4, 2, log), 1) << g;
    EXPECT_TRUE(linhas.empty());
    // 254 and 613 come right after the accepted 253 and 612. "abc" is no number, yet it is refused
    // with 0 like a wrong group and does not throw.
    for (const char* g : {"254", "613", "abc"}) EXPECT_EQ(codigo_aplicacao::VERIFICA_CODIGO_APLICACAO(g, "ERRO: FICHA 7 -", 4, 2, log), 0) << g;
    EXPECT_EQ(linhas.front(), "ERRO: FICHA 7 - GRUPO DO CODIGO DE APLICAÇÃO = 254");
    EXPECT_EQ(imagens.front(), std::make_pair(2, 4));
}

// The month given is the last of the period, and the start is the first day three months earlier:
// "08" gives 01.05 to 31.08.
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
    // Leaving out either part is enough to keep the given period. One assertion reads the start
    // and the other the end, so both dates are seen to come from the argument.
    EXPECT_EQ(PeriodoQuadrimestre("", "08", dado).TextoInicio(), "03.02.2026");
    EXPECT_EQ(PeriodoQuadrimestre("2026", "", dado).TextoFim(), "04.03.2026");
    // a year that is no number fails, it does not fall back on the period given
    EXPECT_THROW(PeriodoQuadrimestre("20X6", "08", dado), std::exception);
}

// Rows are grouped by a shortened code and by whether they are deductions. Codes 11125001011 and
// 11130001021 share 11000000, so their first year is 100 + 50 = 150. The deduction beginning with
// 91 falls under the same 11000000 but in its own row with RECEITADEDUCAO 2, and the one beginning
// with 95 falls under 17000000.
TEST_F(ServicosPlanejamento, ReceitaComDeducoes) {
    Executa("INSERT INTO PPA_CADREC (PK_PPA_CADREC, DB, CODIGO) VALUES (1, 0, '11125001011')");
    Executa("INSERT INTO PPA_CADREC (PK_PPA_CADREC, DB, CODIGO) VALUES (2, 0, '91125001010')");
    Executa("INSERT INTO PPA_CADREC (PK_PPA_CADREC, DB, CODIGO) VALUES (3, 0, '95170001010')");
    Executa("INSERT INTO PPA_CADREC (PK_PPA_CADREC, DB, CODIGO) VALUES (4, 0, '11130001021')");
    Executa("INSERT INTO PPA_CADREC (PK_PPA_CADREC, DB, CODIGO) VALUES (5, 0, '99000000001')");  // left out
    Executa("INSERT INTO PPA_CADREC (PK_PPA_CADREC, DB, CODIGO) VALUES (6, 0, '17180000000')");  // eleventh 0: left out
    Executa("INSERT INTO PPA_CADREC (PK_PPA_CADREC, DB, CODIGO) VALUES (7, 1, '11125001010')");
    // Row 8 uses the accepted code 1 but has TIPO 'P', and its 999 must not appear: the forecast
    // takes the rows of TIPO 'C'. Row 3 is the one with ADM 'D', and its group is reported as
    // INDIRETA.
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
    // The total covers the four years and leaves the deductions out: 100 + 10 + 1 from the first
    // code and 50 from the fourth make 161. With the -20 and -5 it would be 136.
    EXPECT_EQ(m->Sumario.FieldByName("TOTALRECEITA").AsDecimal().ToString(), "161.0000");
}

// Which revenue codes the plan's forecast takes: not beginning with 99, and an eleventh character other than 0
// or a code beginning with 9 whose third character is not 0.
TEST_F(ServicosPlanejamento, CodigosDeReceitaDaPrevisao) {
    // An expected group is written as CODIGO|RECEITADEDUCAO, the same form in which Linhas returns
    // the row.
    struct Caso {
        const char* codigo;
        const char* grupo;  // "" left out
    };
    // The pairs differ in the character that decides. 92130001010 ends in 0 but has 1 as its third
    // character, so it is taken; 92030001010 has 0 there and is left out; 92030001011 is taken
    // again because of its final 1. 92 stays a group of its own with 1, whereas 95 turns into
    // 17000000 with 2.
    const Caso casos[] = {
        {"11125001011", "11000000|1"}, {"11125001110", ""},           {"92130001010", "92000000|1"},
        {"92030001010", ""},           {"12130001010", ""},           {"92030001011", "92000000|1"},
        {"99130001011", ""},           {"91025001010", ""},           {"95170001010", "17000000|2"},
    };
    for (const auto& c : casos) {
        // Forecast rows go before the codes they refer to. Emptying both tables lets each case use
        // key 1 again and leaves a single code to be judged.
        Executa("DELETE FROM PPA_RECEITA");
        Executa("DELETE FROM PPA_CADREC");
        Executa(std::string("INSERT INTO PPA_CADREC (PK_PPA_CADREC, DB, CODIGO) VALUES (1, 0, '") + c.codigo + "')");
        Executa("INSERT INTO PPA_RECEITA (PK_PPA_RECEITA, DB, FK_PPA_CADREC, TIPO, ANO1, ANO2, ANO3, ANO4) VALUES (1, 0, 1, 'C', 1, 0, 0, 0)");
        m->RETORNA_RECEITA();
        const auto r = Linhas(m->CdsReceita, {"CODIGO", "RECEITADEDUCAO"});
        // The first character of grupo tells whether a row is expected; an empty text asks for an
        // empty dataset, not for a row with empty fields.
        EXPECT_EQ(r, *c.grupo ? std::vector<std::string>{c.grupo} : std::vector<std::string>{}) << c.codigo;
    }
}

// Every application-code group of the planning documents is accepted; its neighbours are refused.
TEST_F(ServicosPlanejamento, GruposDoCodigoDeAplicacao) {
    // The list has gaps that follow no simple range, for example 253 and then 260, so the test
    // compares against the list instead of against limits.
    const std::vector<int> validos = {0,   1,   100, 110, 111, 120, 121, 130, 131, 200, 210, 211, 220, 221, 230, 231, 240,
                                      241, 250, 251, 252, 253, 260, 261, 262, 263, 300, 310, 311, 320, 330, 340, 400, 410,
                                      411, 420, 430, 440, 450, 460, 470, 500, 510, 511, 600, 610, 611, 612, 620};
    // Runs over each number from -1 to 700, which also covers the negative side, the gaps and the
    // numbers above 620. The log keeps growing meanwhile and is not looked at.
    for (int g = -1; g <= 700; ++g) {
        const bool valido = std::find(validos.begin(), validos.end(), g) != validos.end();
        EXPECT_EQ(codigo_aplicacao::VERIFICA_CODIGO_APLICACAO(std::to_string(g), "P", 4, 2, log), valido ? 1 : 0) << g;
    }
}

// The text is the law's number, a slash and the year of its date, so '321' of 2025-12-10 gives
// "321/2025". The only LDO row belongs to DB 1, and LEILDO answers with an empty text instead of
// "77/2025".
TEST_F(ServicosPlanejamento, LeisDoOrcamentoEDoPlano) {
    Executa("INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DTLEI) VALUES (1, 0, '321', '2025-12-10')");
    Executa("INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DTLEI) VALUES (2, 1, '999', '2025-12-10')");
    Executa("INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, LEI, DTLEI, MODULO, TIPO_LANC) VALUES (1, 0, '55', '2025-06-01', 'PPA', 'NV')");
    Executa("INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, LEI, DTLEI, MODULO, TIPO_LANC) VALUES (2, 1, '77', '2025-06-01', 'LDO', 'NV')");
    EXPECT_EQ(m->LEIORCAMENTO(), "321/2025");
    EXPECT_EQ(m->LEIPPA(), "55/2025");
    EXPECT_EQ(m->LEILDO(), "");
}

// An action is in force on a date if it was approved, or included by a law already applying, and
// no law already applying has excluded it. The day on which a law starts to apply counts as
// applying.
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
    // An alteration of kind 'AL' does not end an action: action 4 stays in the list on the three
    // dates, whereas the 'EX' row above removes action 1 from 01.05 on.
    Executa("INSERT INTO PPA_ACAOALT (PK_PPA_ACAOALT, DB, FK_PPA_ACOES, SITUACAO, FK_PPA_CADASTRO) VALUES (2, 0, 4, 'AL', 10)");
    EXPECT_EQ(m->AcoesEmVigor(db::EncodeDate(2026, 4, 30)), (std::vector<int64_t>{1, 4}));
    // on the day law 10 applies: action 2 is included, action 1 excluded; law 11 applies later
    EXPECT_EQ(m->AcoesEmVigor(db::EncodeDate(2026, 5, 1)), (std::vector<int64_t>{2, 4}));
    EXPECT_EQ(m->AcoesEmVigor(db::EncodeDate(2026, 12, 31)), (std::vector<int64_t>{2, 3, 4}));
    // the actions in force at the fiscal year's start, one row per action code
    m->RETORNA_ACAO("LDO", "I");
    // On 01.01 actions 1 and 4 are both in force and both point to code 2001, so they give one
    // row. Actions 2 and 3, of code 1001, come only with later laws.
    ASSERT_EQ(m->CdsAcao.RecordCount(), 1);
    // The column has to be one of the plan's flags; another name is refused with invalid_argument.
    // The refusal leaves CdsAcao as it was, since the next line still reads the row of the call
    // before.
    EXPECT_THROW(m->RETORNA_ACAO("NOME", "I"), std::invalid_argument);
    EXPECT_EQ(m->CdsAcao.FieldByName("PROJATIV").AsString(), "2001");
    m->Sumario.First();
    EXPECT_EQ(m->Sumario.FieldByName("QTDACAO").AsInteger(), 1);
}

// The fiscal-year start comes from the client record's year read as a whole number: a year that is none
// stops the service with the conversion error, where a leading-digits reading would date it in the year 20.
TEST_F(ServicosPlanejamento, AnoDoClienteQueNaoENumeroNaoDataOInicioDoExercicio) {
    SemeiaPlano();
    Executa("UPDATE CADCLI SET MEXER = '20X6'");
    // The modules are rebuilt so that the changed year is the one they read. m has to be released
    // before dm is replaced, because it was built on the old one.
    m.reset();
    dm = std::make_unique<datamodules::TDM>();
    m = std::make_unique<TdmInicial>(*dm);
    // The client record itself accepts the odd year and returns it as text. The failure belongs to
    // the services that turn it into a date.
    ASSERT_EQ(dm->CADCLI->Exercicio(), "20X6");
    EXPECT_THROW(m->RETORNA_ACAO("LDO", "I"), std::exception);
    EXPECT_THROW(m->RETORNA_LDOINICIAL(), std::exception);
    // RETORNA_LDOINICIAL fails before it puts a row into the dataset, so no partial list is left
    // behind.
    EXPECT_EQ(m->CdsPrograma.RecordCount(), 0);
}

TEST_F(ServicosPlanejamento, ProgramasDoPlanoPorModo) {
    SemeiaPlano();
    struct Caso {
        // Empty year and month mean that the mode needs no period: "I" takes the start of the
        // fiscal year and "R" takes the marked rows. Mode "A" uses the four-month period that ends
        // in mes.
        const char *coluna, *modo, *ano, *mes;
        std::vector<std::string> linhas;  // PROGRAMA|OPERACAO|TOTALPROG|UG|UO|UE
        const char* total;
    };
    // On 01.01 program 0001 totals the four years of actions 1 and 2, 100 + 10 = 110. In August
    // the May alteration adds 5, giving 115. The LDO case counts the first year only, 10 + 1 + 5 =
    // 16, and drops 0002, whose LDO flag is 'N'. Program 0005 has no action, so it appears with a
    // zero total and null codes.
    const Caso casos[] = {
        // on 01.01: the approved programs, 3 still in force; no alteration applies yet
        {"PPA", "I", "", "", {"0001|I|110.0000|101|21|211", "0003|I|7.0000|101|21|211", "0005|I|0.0000|-|-|-"}, "117.0000"},
        // the period's inclusions only
        {"CADASTRO", "A", "2026", "08", {"0002|I|100.0000|101|21|211"}, "100.0000"},
        // in force on 31.08: 3 excluded, 2 included, the May alteration of action 1 added, 5's re-send type
        {"PPA", "A", "2026", "08", {"0001|A|115.0000|101|21|211", "0002|I|100.0000|101|21|211", "0005|I|0.0000|-|-|-"}, "215.0000"},
        // the LDO flag and the LDO year's amount only
        {"LDO", "A", "2026", "08", {"0001|A|16.0000|101|21|211", "0005|I|0.0000|-|-|-"}, "16.0000"},
        {"CADASTRO", "R", "", "", {"0005|I|0.0000|-|-|-"}, "0.0000"},
    };
    for (const auto& c : casos) {
        // The cases run on the same module, so each call must replace the programs and the summary
        // of the one before; leftovers would show in the row list or in the count.
        m->RETORNA_PROGRAMA(c.coluna, c.modo, c.ano, c.mes);
        EXPECT_EQ(Linhas(m->CdsPrograma, {"PROGRAMA", "OPERACAO", "TOTALPROG", "UG", "UO", "UE"}), c.linhas)
            << c.coluna << " " << c.modo;
        EXPECT_EQ(Sumario("QTDPROGRAMAS"), std::to_string(c.linhas.size()) + ".0000");
        EXPECT_EQ(Sumario("TOTALPROGRAMA"), c.total) << c.coluna << " " << c.modo;
    }
    // After Linhas the dataset is at its end but still gives the fields of its last row, here the
    // single program of mode "R".
    EXPECT_EQ(m->CdsPrograma.FieldByName("NOMEPROGRAMA").AsString(), "PROGRAMA CINCO");
    EXPECT_THROW(m->RETORNA_PROGRAMA("PPA", "X"), std::invalid_argument);
}

TEST_F(ServicosPlanejamento, DadosDasAcoesPorChaveFuncional) {
    SemeiaPlano();
    struct Caso {
        // CODACAOMETA in the expected rows names the action from which the goals were taken, and
        // CODACAO the one that stands for the whole key. They can differ, and the first is null
        // when no action of the key has a goal.
        const char *coluna, *modo, *mes;
        std::vector<std::string> linhas;  // FUNCIONAL|VALOR1..4|META1|META2|CODACAOMETA|CODACAO|OPERACAO|UNIDORC
        const char* total;
    };
    // For 0001.2001 the first year is 10 + 1 + 5 = 16, and the four years 16 + 22 + 33 + 44 make
    // 115; with the 100 of 0002.1001 the total is 215. Goals are not added up: META1 is the 5 of
    // action 102. In the LDO case the total takes the first year alone, 11 + 7 = 18.
    const Caso casos[] = {
        // 1 and 2 added together, the goals of 2 (1's are all 0); the May alteration of 1 added
        {"PPA", "A", "08",
         {"101.21.211.0001.2001|16.0000|22.0000|33.0000|44.0000|5.0000|6.0000|102|101|A|020101",
          "101.21.211.0002.1001|100.0000|0.0000|0.0000|0.0000|1.0000|0.0000|103|103|I|020101"},
         "215.0000"},
        // the approved actions of the LDO programs with their own values; the total of the LDO year
        {"LDO", "I", "",
         {"101.21.211.0001.2001|11.0000|22.0000|33.0000|44.0000|5.0000|6.0000|102|101|I|020101",
          "101.21.211.0003.2002|7.0000|0.0000|0.0000|0.0000|0.0000|0.0000|-|104|I|020101"},
         "18.0000"},
    };
    for (const auto& c : casos) {
        m->RETORNA_DADOSACAO(c.coluna, c.modo, "2026", c.mes);
        EXPECT_EQ(Linhas(m->CdsDadosAcao, {"FUNCIONAL", "VALOR1", "VALOR2", "VALOR3", "VALOR4", "META1", "META2",
                                           "CODACAOMETA", "CODACAO", "OPERACAO", "UNIDORC"}),
                  c.linhas)
            << c.coluna << " " << c.modo;
        EXPECT_EQ(Sumario("QTDDADOSACAO"), "2.0000");
        EXPECT_EQ(Sumario("TOTALACAO"), c.total) << c.coluna << " " << c.modo;
    }
    // Linhas left the dataset at its end, so it is rewound before single fields are read.
    m->CdsDadosAcao.First();
    // ORGAO here carries the entity's court code 101, the first part of the functional key, and
    // not the ORGAO '01' stored in the action.
    EXPECT_EQ(m->CdsDadosAcao.FieldByName("ORGAO").AsInteger(), 101);
    EXPECT_EQ(m->CdsDadosAcao.FieldByName("UE").AsInteger(), 211);
}

TEST_F(ServicosPlanejamento, AcoesIncluidasNoPeriodoEMarcadas) {
    SemeiaPlano();
    // The re-send mode looks at the mark on TABPROJATIV, not at programs or laws. Code 2001 is
    // marked in both partitions and must come out once.
    m->RETORNA_ACAO("CADASTRO", "R");
    EXPECT_EQ(Linhas(m->CdsAcao, {"PROJATIV", "NOME", "INDICADOR", "UNIDADEMEDIDA", "OPERACAO"}),
              (std::vector<std::string>{"2001|Manutencao|Servico|un|I"}));
    EXPECT_EQ(Sumario("QTDACAO"), "1.0000");
    // 1001 is first included by the May law; in the last period its new inclusion does not count
    m->RETORNA_ACAO("CADASTRO", "A", "2026", "08");
    EXPECT_EQ(Linhas(m->CdsAcao, {"PROJATIV", "OPERACAO"}), (std::vector<std::string>{"1001|I"}));
    // The period is 01.09 to 31.12, in which law 11 includes action 6. Its code 1001 had already
    // entered with action 3 in May, so it is not a new action and the list is empty.
    m->RETORNA_ACAO("CADASTRO", "A", "2026", "12");
    EXPECT_EQ(m->CdsAcao.RecordCount(), 0);
    EXPECT_EQ(Sumario("QTDACAO"), "1.0000");  // the period mode keeps the count
}

TEST_F(ServicosPlanejamento, AcoesDasDiretrizesNoInicioDoExercicio) {
    SemeiaPlano();
    // 7: included by the law applying on 01.01 in a program not marked for the LDO; 8: action code 101 again;
    // 10 and 11: entities 10 and 2
    Insere("PPA_ACOES",
           "PK_PPA_ACOES, DB, CODACAO, FK_PPA_PROGRAMA, FK_TABPROJATIV, EMPRESA, FK_TABUNIDADE, PODER, ORGAO, UNIDADE, "
           "FUNCAO, SUBFUNCAO, META1, ANO1, TIPO_LANC, FK_PPA_CADASTRO",
           {"(7, 0, 107, 2, 2, 1, 1, '02', '01', '01', '04', '122', 2, 50, 'IN', 9)",
            "(8, 0, 101, 1, 1, 1, 1, '02', '01', '01', '04', '122', 1, 4, 'NV', NULL)",
            "(10, 0, 110, 1, 1, 10, 1, '02', '01', '01', '04', '122', 3, 8, 'NV', NULL)",
            "(11, 0, 111, 1, 1, 2, 1, '02', '01', '01', '04', '122', 2, 6, 'NV', NULL)"});
    // Actions included by a law count here even if their program is not marked for the LDO: 1001
    // appears only through action 7, whose program 0002 has LDO 'N'. Action 3, of the same code,
    // starts in May and plays no part.
    m->RETORNA_ACOESLDOINICIAL();
    EXPECT_EQ(Linhas(m->CdsAcao, {"PROJATIV", "NOME"}), (std::vector<std::string>{"1001|Obra", "2001|Manutencao", "2002|Apoio"}));
    EXPECT_EQ(Sumario("QTDACAO"), "3.0000");
    // one row per functional key, in the order of its text (entity 10 before entity 2): actions 1, 2 and 8 of
    // one key added together under the first one's code
    m->RETORNA_DADOSACOESLDOINICIAL();
    // Goals are added up in this service, unlike in RETORNA_DADOSACAO: 0 + 5 + 1 = 6 for the first
    // key, with 10 + 1 + 4 = 15 as its amount. In the text order "10." comes before "2.". Entities
    // 10 and 2 have no TABEMPRESA row, so their ORGAO is null but the rows remain.
    EXPECT_EQ(Linhas(m->CdsDadosAcao, {"FUNCIONAL", "CODACAO", "META1", "VALOR1", "ORGAO", "UNIDORC"}),
              (std::vector<std::string>{"1.020101.04.122.0001.2001|101|6.0000|15.0000|101|020101",
                                        "1.020101.04.122.0002.1001|107|2.0000|50.0000|101|020101",
                                        "1.020101.04.122.0003.2002|104|0.0000|7.0000|101|020101",
                                        "10.020101.04.122.0001.2001|110|3.0000|8.0000|-|020101",
                                        "2.020101.04.122.0001.2001|111|2.0000|6.0000|-|020101"}));
    EXPECT_EQ(Sumario("QTDDADOSACAO"), "5.0000");
    // The sum of the five first-year amounts: 15 + 50 + 7 + 8 + 6 = 86.
    EXPECT_EQ(Sumario("TOTALACAO"), "86.0000");
}

// A court code put into an integer field: a blank one leaves the field empty, any other text must be a whole
// number (the conversion error, not an empty field that reads as a missing code).
TEST_F(ServicosPlanejamento, CodigoDoTribunalNosCamposInteiros) {
    SemeiaPlano();
    // '2X' begins with a digit on purpose: a lenient reading would store 2, and an equally lenient
    // one would store null. The specific ErroConversao is expected, so that another failure does
    // not pass for it.
    Executa("UPDATE TABORGAO SET CODMURAVE = '2X' WHERE PK_TABORGAO = 1");
    EXPECT_THROW(m->RETORNA_DADOSACAO("PPA", "A", "2026", "08"), shell::ErroConversao);
    Executa("UPDATE TABORGAO SET CODMURAVE = '  ' WHERE PK_TABORGAO = 1");
    // Two blanks are treated like no code at all. Only UO becomes null; the unit's code 211 comes
    // from another table and is still filled.
    m->RETORNA_DADOSACAO("PPA", "A", "2026", "08");
    m->CdsDadosAcao.First();
    EXPECT_TRUE(m->CdsDadosAcao.FieldByName("UO").IsNull());
    EXPECT_EQ(m->CdsDadosAcao.FieldByName("UE").AsInteger(), 211);
}

TEST_F(ServicosPlanejamento, ProgramasDasDiretrizesEDoOrcamentoInicial) {
    SemeiaPlano();
    // Program 0001 changes to type 'A' so that the order by type can be seen: it comes after 0003
    // and 0005 in spite of its lower code.
    Executa("UPDATE TABPROGRAMA SET TIPO = 'A', OBJETIVO = 'Objetivo' WHERE PK_TABPROGRAMA = 1");
    Executa("UPDATE PPA_PROGRAMA SET JUSTIF = 'Justifica ' || PK_PPA_PROGRAMA");
    // the approved LDO programs in force on 01.01, the type "P" first, with the LDO year's amounts
    m->RETORNA_LDOINICIAL();
    // The amount is the first year as it stood on 01.01: 10 + 1 = 11 for 0001 and 7 for 0003.
    // Program 0005 has no actions and keeps its row, with a zero amount and null entity and unit.
    EXPECT_EQ(Linhas(m->CdsPrograma, {"PROGRAMA", "TIPOPROGRAMA", "TOTALPROG", "EMPRESA", "LOCAL"}),
              (std::vector<std::string>{"0003|P|7.0000|1|020101", "0005|P|0.0000|-|-", "0001|A|11.0000|1|020101"}));
    EXPECT_EQ(Sumario("TOTALPROGRAMA"), "18.0000");

    // Budget sheets reach the action code in two steps, from DESORC to TABACAO and from there to
    // TABPROJATIV, so these rows must exist for the sheets to have an action.
    Insere("TABACAO", "PK_TABACAO, DB, FK_TABPROJATIV", {"(1, 0, 1)", "(2, 0, 2)", "(3, 1, 4)"});
    Insere("DESORC", "PK_DESORC, DB, FICHA, EMPRESA, FK_TABUNIDADE, PROGRAMA, FK_TABPROGRAMA, FK_TABACAO, DOTAC",
           {"(1, 0, 1, 1, 1, '0001', 1, 1, 100)", "(2, 0, 2, 1, 1, '0001', 1, 2, 50)", "(3, 0, 3, 1, 1, '0003', 3, 1, 30)",
            "(4, 1, 4, 1, 1, '0004', 4, 3, 999)"});
    m->RETORNA_PROGRAMALOAINICIAL();
    // Amounts now come from the budget's DOTAC and not from the plan: 100 + 50 = 150 for 0001 and
    // 30 for 0003. Program 0005 has no sheet and is absent. Objective and justification come from
    // different tables, TABPROGRAMA and PPA_PROGRAMA.
    EXPECT_EQ(Linhas(m->CdsPrograma, {"PROGRAMA", "TIPOPROGRAMA", "NOMEPROGRAMA", "OBJETIVO", "JUSTIFICATIVA", "ORGAO",
                                      "UO", "UE", "TOTALPROG"}),
              (std::vector<std::string>{"0003|P|PROGRAMA TRES||Justifica 3|101|21|211|30.0000",
                                        "0001|A|PROGRAMA UM|Objetivo|Justifica 1|101|21|211|150.0000"}));
    EXPECT_EQ(Sumario("QTDPROGRAMAS"), "2.0000");
    EXPECT_EQ(Sumario("TOTALPROGRAMA"), "180.0000");
    m->RETORNA_ACOESLOA();
    // Sheets 1 and 3 share action 2001, which is listed once. The missing product of 1001 comes
    // back as empty text, not as null.
    EXPECT_EQ(Linhas(m->CdsAcao, {"PROJATIV", "NOME", "INDICADOR"}), (std::vector<std::string>{"1001|Obra|", "2001|Manutencao|Servico"}));
    EXPECT_EQ(Sumario("QTDACAO"), "2.0000");
}

// A program's objective and justification keep their first 255 characters: accented letters are whole
// characters, never split.
TEST_F(ServicosPlanejamento, ObjetivoEJustificativaGuardamOs255PrimeirosCaracteres) {
    SemeiaPlano();
    std::string justificativa;
    // Each "é" takes two bytes in UTF-8, so the text has 300 characters but 600 bytes. A limit
    // counted in bytes would keep only 127 whole letters.
    for (int i = 0; i < 300; ++i) justificativa += "é";
    // The "ç" is the 255th character, after 254 letters of one byte. It occupies bytes 255 and
    // 256, so a cut at 255 bytes would leave half of it.
    Executa("UPDATE TABPROGRAMA SET OBJETIVO = '" + std::string(254, 'a') + "ção' WHERE PK_TABPROGRAMA = 1");
    Executa("UPDATE PPA_PROGRAMA SET JUSTIF = '" + justificativa + "' WHERE PK_PPA_PROGRAMA = 1");
    Insere("TABACAO", "PK_TABACAO, DB, FK_TABPROJATIV", {"(1, 0, 1)"});
    Insere("DESORC", "PK_DESORC, DB, FICHA, EMPRESA, FK_TABUNIDADE, PROGRAMA, FK_TABPROGRAMA, FK_TABACAO, DOTAC",
           {"(1, 0, 1, 1, 1, '0001', 1, 1, 100)"});
    m->RETORNA_PROGRAMALOAINICIAL();
    ASSERT_EQ(m->CdsPrograma.RecordCount(), 1);
    EXPECT_EQ(m->CdsPrograma.FieldByName("OBJETIVO").AsString(), std::string(254, 'a') + "ç");
    // 255 letters of two bytes are the first 510 bytes, which is why substr is given 255 * 2.
    EXPECT_EQ(m->CdsPrograma.FieldByName("JUSTIFICATIVA").AsString(), justificativa.substr(0, 255 * 2));
}

TEST_F(ServicosPlanejamento, DadosDoOrcamentoInicialComAMetaDoPlano) {
    SemeiaPlano();
    // 7: 1001 of program 0002 included by the law applying on 01.01; 9: 2002 of 0002 included in September,
    // its goal altered by the law applying on 01.01
    Insere("PPA_ACOES",
           "PK_PPA_ACOES, DB, CODACAO, FK_PPA_PROGRAMA, FK_TABPROJATIV, EMPRESA, FK_TABUNIDADE, FUNCAO, SUBFUNCAO, META1, "
           "ANO1, TIPO_LANC, FK_PPA_CADASTRO",
           {"(7, 0, 107, 2, 2, 1, 1, '04', '122', 2, 50, 'IN', 9)", "(9, 0, 109, 2, 3, 1, 1, '04', '122', 0, 0, 'IN', 11)"});
    // Action 9 is included only in September but altered by the law of 01.01. That alteration is
    // enough for the service to find it and report its goal of 4.
    Executa("INSERT INTO PPA_ACAOALT (PK_PPA_ACAOALT, DB, FK_PPA_ACOES, SITUACAO, FK_PPA_CADASTRO, META1) VALUES (6, 0, 9, 'AL', 9, 4)");
    Insere("TABACAO", "PK_TABACAO, DB, FK_TABPROJATIV", {"(1, 0, 1)", "(2, 0, 2)", "(3, 0, 3)"});
    Insere("DESORC", "PK_DESORC, DB, FICHA, EMPRESA, FK_TABUNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, FK_TABACAO, DOTAC",
           {"(1, 0, 1, 1, 1, '04', '122', '0001', 1, 100)", "(2, 0, 2, 1, 1, '04', '122', '0001', 1, 50)",
            "(3, 0, 3, 1, 1, '04', '122', '0002', 2, 30)", "(4, 0, 4, 1, 1, '04', '122', '0002', 3, 20)",
            "(5, 0, 5, 1, 1, '04', '122', '0009', 1, 5)", "(6, 1, 6, 1, 1, '04', '122', '0001', 1, 999)"});
    // Each functional key of the budget is matched with one plan action for its goal. For
    // 0002.1001 that is 107, included from 01.01, although 103 has the lower code, because 103
    // enters in May. A key without a plan action keeps its row with null goal and code, so no
    // budgeted amount is lost.
    m->RETORNA_DADOSACOESLOA();
    // 0001.2001: approved actions 1 and 2, the lowest (goal 0); 0009 has no plan action
    EXPECT_EQ(Linhas(m->CdsDadosAcao, {"FUNCIONAL", "META1", "VALOR1", "CODACAO", "ORGAO"}),
              (std::vector<std::string>{"101.21.211.04.122.0001.2001|0.0000|150.0000|101|101",
                                        "101.21.211.04.122.0002.1001|2.0000|30.0000|107|101",
                                        "101.21.211.04.122.0002.2002|4.0000|20.0000|109|101",
                                        "101.21.211.04.122.0009.2001|-|5.0000|-|101"}));
    EXPECT_EQ(Sumario("QTDDADOSACAO"), "4.0000");
    // 150 + 30 + 20 + 5 = 205; the 5 of program 0009 is part of it.
    EXPECT_EQ(Sumario("TOTALACAO"), "205.0000");
}

TEST_F(ServicosPlanejamento, IndicadoresPorModo) {
    SemeiaPlano();
    // M6: included by the May law, excluded by the law applying on 01.01
    Executa("INSERT INTO PPA_METAS (PK_PPA_METAS, DB, CODMETA, CODTCE, FK_PPA_PROGRAMA, DESCRICAO, UNIDADE, TIPO_LANC, "
            "FK_PPA_CADASTRO, REENVIO) VALUES (8, 0, 'M6', '16', 2, 'Ind 6', 'un', 'IN', 10, 'N')");
    Executa("INSERT INTO PPA_METAALT (PK_PPA_METAALT, DB, FK_PPA_METAS, SITUACAO, FK_PPA_CADASTRO) VALUES (5, 0, 8, 'EX', 9)");
    const auto periodo = PeriodoQuadrimestre("2026", "08");
    struct Caso {
        // The parents are the programs, the children their indicators. Every child's program is
        // expected among the parents, with the goals of one program under a single parent row.
        const char* modo;
        std::vector<std::string> pais, filhos;
    };
    // In mode "I" the goals approved and not excluded on 01.01 remain: M0, M1 and M4. Mode "A"
    // takes the period's inclusions, so M2 is in, and M6 is out because its exclusion already
    // applies. CodigoIndicador shows CODTCE, for instance 10 for M0.
    const Caso casos[] = {
        // M3 excluded from 01.01, M2 included in May
        {"I", {"0001", "0005"}, {"10|0001|Ind 0|x", "11|0001|Ind 1|%", "14|0005|Ind 4|kg"}},
        {"A", {"0002"}, {"12|0002|Ind 2|un"}},
        // marked goals of programs not already listed (0005 is, by the re-send programs)
        {"R", {"0001"}, {"10|0001|Ind 0|x"}},
    };
    // Mode "R" of the indicators depends on what CdsPrograma holds. This call leaves 0005 there,
    // so its marked goal M4 is not listed again; without it, that program would be expected too.
    m->RETORNA_PROGRAMA("CADASTRO", "R");
    for (const auto& c : casos) {
        m->RETORNA_CAD_INDICADOR(c.modo, periodo);
        EXPECT_EQ(Linhas(m->CdsCadIndicadorPai, {"NumeroPrograma"}), c.pais) << c.modo;
        EXPECT_EQ(Linhas(m->CdsCadIndicador, {"CodigoIndicador", "NumeroPrograma", "NomeIndicador", "UnidadeMedida"}),
                  c.filhos)
            << c.modo;
    }
}

TEST_F(ServicosPlanejamento, MetasDoProgramaNaData) {
    SemeiaPlano();
    // Goal M1 starts with index 2 and amount 10. Its later rows add 100 and 5 in May and 1 to the
    // index in September, so each result tells which laws were applied.
    Executa("UPDATE PPA_METAS SET INDICER = 1, INDICEF = 2, ANO1 = 10 WHERE PK_PPA_METAS = 1");
    Executa("UPDATE PPA_METAS SET ANO1 = 3 WHERE PK_PPA_METAS = 5");
    // the same goal included again by the May law, and the goal's alterations of May and September
    Insere("PPA_METAS", "PK_PPA_METAS, DB, CODMETA, CODTCE, FK_PPA_PROGRAMA, DESCRICAO, UNIDADE, TIPO_LANC, FK_PPA_CADASTRO, ANO1",
           {"(7, 0, 'M1', '11', 1, 'Ind 1', '%', 'IN', 10, 100)"});
    Insere("PPA_METAALT", "PK_PPA_METAALT, DB, FK_PPA_METAS, SITUACAO, FK_PPA_CADASTRO, ANO1, INDICEF",
           {"(2, 0, 1, 'AL', 10, 5, NULL)", "(3, 0, 1, 'AL', 11, NULL, 1)", "(4, 1, 6, 'AL', 12, 999, 999)"});
    const std::initializer_list<const char*> campos = {"CODPROG", "codmeta", "codtce", "INDICADOR", "INDICER", "INDICEF", "ANO1"};
    const std::vector<std::string> inicio = {"1|M0|10|Ind 0|0.0000|0.0000|3.0000", "1|M1|11|Ind 1|1.0000|2.0000|10.0000"};
    struct Caso {
        const char* rotulo;
        // The methods under test take different arguments but all fill CdsMetasPPA. Wrapping each
        // call lets one loop compare them, and each call has to replace the rows of the one
        // before.
        std::function<void()> roda;
        std::vector<std::string> linhas;
    };
    // By August M1 has 10 + 5 + 100 = 115 and still index 2. Asking by law "11" moves the date to
    // 01.09, where the index becomes 2 + 1 = 3. A law that does not exist gives no rows, not the
    // initial values. The LDO method receives the program as "1", without the leading zeros.
    const Caso casos[] = {
        {"inicial", [&] { m->RETORNA_META_PPA("PPA", "0001", false, {}, "", "", "I", ""); }, inicio},
        {"periodo", [&] { m->RETORNA_META_PPA("PPA", "0001", true, {}, "2026", "08", "A", ""); },
         {"1|M0|10|Ind 0|0.0000|0.0000|3.0000", "1|M1|11|Ind 1|1.0000|2.0000|115.0000"}},
        {"lei", [&] { m->RETORNA_META_PPA("PPA", "0001", false, {}, "", "", "A", "11"); },
         {"1|M0|10|Ind 0|0.0000|0.0000|3.0000", "1|M1|11|Ind 1|1.0000|3.0000|115.0000"}},
        {"sem lei", [&] { m->RETORNA_META_PPA("PPA", "0001", false, {}, "", "", "A", "77"); }, {}},
        {"flag", [&] { m->RETORNA_META_PPA("LDO", "0002", false, {}, "", "", "I", ""); }, {}},
        {"orcamento", [&] { m->RETORNA_METASLOA("0001", db::EncodeDate(2026, 4, 30)); }, inicio},
        {"ldo", [&] { m->RETORNA_METASLDOINICIAL("1"); }, inicio},
    };
    for (const auto& c : casos) {
        c.roda();
        EXPECT_EQ(Linhas(m->CdsMetasPPA, campos), c.linhas) << c.rotulo;
    }
}

// The budget of 2026: program 0001 with two sheets of action 2001 and one special credit of action 1001
// first moved in June, an extra-budgetary sheet and one of another partition; the revenue forecast.
TEST_F(ServicosPlanejamento, OrcamentoEMetasDaClassificacao) {
    SemeiaPlano();
    // Sheet 4 is marked EXTRA 'S' and sheet 5 belongs to the other partition; each has 999, which
    // must stay out of the balances. Sheet 3 starts from zero and lives only from its June credit.
    Insere("DESDIS",
           "PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FK_TABUNIDADE, PROGRAMA, FK_TABPROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, DOTAC, CREDITO",
           {"(1, 0, 1, 1, 'N', 1, '0001', 1, '04', '122', '2001', 1000, 'OR')",
            "(2, 0, 2, 1, 'N', 1, '0001', 1, '04', '122', '2001', 500, 'OR')",
            "(3, 0, 3, 1, 'N', 1, '0001', 1, '04', '122', '1001', 0, 'OR')",
            "(4, 0, 4, 1, 'S', 1, '0001', 1, '04', '122', '2001', 999, 'OR')",
            "(6, 0, 6, 1, 'N', 1, '0002', 2, '04', '122', '1001', 40, 'OR')",
            "(5, 1, 5, 1, 'N', 1, '0001', 1, '04', '122', '2001', 999, 'OR')"});
    Insere("DESALD", "PK_DESALD, DB, FK_DESDIS, IE, VALOR, DTLAN, FK_DECRETO",
           {"(1, 0, 1, 1, -100, '2026-03-01', 1)", "(2, 0, 3, 2, 200, '2026-06-10', 2)", "(3, 0, 1, 3, 50, '2026-10-01', 2)",
            "(4, 0, 2, 1, 30, '2026-04-01', 1)", "(5, 1, 5, 2, 999, '2026-02-01', 3)"});
    const auto agosto = db::EncodeDate(2026, 8, 31), dezembro = db::EncodeDate(2026, 12, 31);

    // Prepara only loads the statement into the query, and the caller opens it. The balance up to
    // August is 1000 + 500 - 100 + 30 + 200 = 1630; the October credit of 50 is too late to count.
    const auto continuados = m->PROGRAMA_CONTINUADO_LDO(agosto);
    continuados.Prepara(m->qrGeral);
    m->qrGeral.Open();
    EXPECT_EQ(Linhas(m->qrGeral, {"PROGRAMA", "TIPO", "UG", "UO", "UE", "SALDO"}),
              (std::vector<std::string>{"0001|P|101|21|211|1630.00"}));
    auto naoContinuados = m->PROGRAMA_NAO_CONTINUADO_LDO(agosto);
    naoContinuados.Prepara(m->qrGeral);
    m->qrGeral.Open();
    EXPECT_EQ(Linhas(m->qrGeral, {"PROGRAMA", "TIPO", "CODLO", "SALDO"}), (std::vector<std::string>{"0002|A|020101|40.00"}));

    // qrGeral was used by the other query in between, so the first one is loaded and opened again.
    // BUSCA_LOA then breaks down program 0001, the one on which this query stands: 200 for action
    // 1001 and 1430 for 2001, together the same 1630.
    continuados.Prepara(m->qrGeral);
    m->qrGeral.Open();
    m->BUSCA_LOA(agosto);
    auto& aux = dm->CdsAux;
    EXPECT_EQ(Linhas(aux, {"PROGRAMA", "UG", "UO", "UE", "FUNCAO", "SUBFUNCAO", "PROJATIV", "SALDO"}),
              (std::vector<std::string>{"0001|101|21|211|04|122|1001|200.00", "0001|101|21|211|04|122|2001|1430.00"}));

    // action 2001's classification: actions 1 (goal 0, a September alteration of 3) and 2 (goal 5, +100 in
    // September)
    aux.Last();
    // SOMA_META works on the classification of the current row of dm->CdsAux, so moving aux
    // changes the answer. In August the goals are 0 + 5 = 5; in December the September alterations
    // add 3 and 100, making 108.
    m->SOMA_META(agosto);
    EXPECT_EQ(m->cdsAux2.FieldByName("SALDOMETA").AsDecimal().ToString(), "5.00");
    m->SOMA_META(dezembro);
    EXPECT_EQ(m->cdsAux2.FieldByName("SALDOMETA").AsDecimal().ToString(), "108.00");
    // The answer is the key of the action as text, "1", and not its CODACAO 101.
    EXPECT_EQ(m->COD_ACAO(agosto), "1");  // its goal with all its alterations is 3
    // action 1001 of program 0001 is in force from September only (action 6, goal 0)
    aux.First();
    m->SOMA_META(agosto);
    EXPECT_EQ(m->cdsAux2.FieldByName("SALDOMETA").AsDecimal().ToString(), "0.00");
    // Action 6 is in force in December, but its goal is 0, and the answer is an empty text.
    EXPECT_EQ(m->COD_ACAO(dezembro), "");

    m->SALDO_META(2, agosto);
    EXPECT_EQ(Linhas(m->cdsAux2, {"SALDOMETA"}), (std::vector<std::string>{"5.00"}));
    // An action that is out of force gives no row at all, whereas one in force with a zero goal
    // gives a row with 0.00, as the 30.04 date shows. Callers must check Eof before reading
    // SALDOMETA.
    m->SALDO_META(4, agosto);  // excluded in May
    EXPECT_TRUE(m->cdsAux2.Eof());
    m->SALDO_META(4, db::EncodeDate(2026, 4, 30));
    EXPECT_EQ(Linhas(m->cdsAux2, {"SALDOMETA"}), (std::vector<std::string>{"0.00"}));

    Insere("RECDIS", "PK_RECDIS, DB, FICHA, EXTRA, TOTOR", {"(1, 0, 1, 'N', 1000)", "(2, 0, 2, 'S', 50)", "(3, 1, 3, 'N', 999)"});
    Insere("RECALP", "PK_RECALP, DB, FICHA, DTLAN, VALOR",
           {"(1, 0, 1, '2026-07-01', 25.5)", "(2, 0, 1, '2026-10-01', 100)", "(3, 1, 3, '2026-07-01', 999)"});
    // The forecast is the budgeted 1000 plus the changes dated up to the given day, so the July
    // 25.5 counts in August and the October 100 does not. The extra-budgetary 50 is left out. The
    // result is text with two decimals.
    EXPECT_EQ(m->RECEITA_PREVISTA(agosto), "1025.50");
    EXPECT_EQ(m->RECEITA_PREVISTA(db::EncodeDate(2026, 1, 1)), "1000.00");
}

TEST_F(ServicosPlanejamento, AlteracoesOrcamentariasPorDecreto) {
    // Decree 20 is dated 10.06 but one of its entries is dated 01.10. This is what separates the
    // reports that go by the decree's date from the one that goes by the entry's date.
    Insere("CADDECRETO", "PK_CADDECRETO, DB, DECRETONUM, DTLAN, HISTORICO",
           {"(1, 0, '10', '2026-03-01', 'Dec 10')", "(2, 0, '20', '2026-06-10', 'Dec 20')", "(3, 1, '30', '2026-02-01', 'Outro')"});
    // sheet 3 has no appropriation but its credit is "OR": special by the appropriation, supplementary by type
    Insere("DESDIS", "PK_DESDIS, DB, FICHA, EXTRA, DOTAC, CREDITO",
           {"(1, 0, 1, 'N', 1000, 'OR')", "(2, 0, 2, 'N', 500, 'OR')", "(3, 0, 3, 'N', 0, 'OR')", "(5, 1, 5, 'N', 10, 'OR')"});
    Insere("DESALD", "PK_DESALD, DB, FK_DESDIS, IE, VALOR, DTLAN, FK_DECRETO",
           {"(1, 0, 1, 1, -100, '2026-03-01', 1)", "(2, 0, 3, 2, 200, '2026-06-10', 2)", "(3, 0, 1, 3, 50, '2026-10-01', 2)",
            "(4, 0, 2, 1, 30, '2026-04-01', 1)", "(5, 1, 5, 2, 999, '2026-02-01', 3)"});
    const auto agosto = db::EncodeDate(2026, 8, 31);
    const std::initializer_list<const char*> campos = {"TIPO",          "NUMERO",      "ANONUMERO",  "FINALIDADE",
                                                        "SUPLANULACAO",  "SUPLEXCESSO", "SUPLSUPERAVIT", "ESPANULACAO",
                                                        "ESPEXCESSO",    "ESPSUPERAVIT"};
    // The three reports sort each credit by IE, where 1 gives annulment, 2 excess and 3 surplus.
    // The negative -100 is not added to the annulments, so decree 10 shows 30 alone. The 50
    // entered in October counts in August, because its decree is of June.
    m->QUADRO_18(agosto);
    EXPECT_EQ(Linhas(m->qrGeral, campos),
              (std::vector<std::string>{"06|10|2026|Dec 10|30.00|0.00|0.00|0.00|0.00|0.00",
                                        "06|20|2026|Dec 20|0.00|0.00|50.00|0.00|200.00|0.00"}));
    // The same credits with sheet 3 judged by its type "OR": the 200 moves from ESPEXCESSO to
    // SUPLEXCESSO and the other columns stay the same.
    m->PERCENTUAL_AUTORIZADO_SUPLEMENTACAO(agosto);
    EXPECT_EQ(Linhas(m->qrGeral, campos),
              (std::vector<std::string>{"06|10|2026|Dec 10|30.00|0.00|0.00|0.00|0.00|0.00",
                                        "06|20|2026|Dec 20|0.00|200.00|50.00|0.00|0.00|0.00"}));
    // before the June decree's entry only the April annulment counts
    m->QUADRO_18(db::EncodeDate(2026, 5, 31));
    EXPECT_EQ(m->qrGeral.RecordCount(), 1);
    // One row of totals, with no split by decree. It goes by the date of each entry, so the
    // October 50 is missing from SUPLSUPERAVIT, and it takes the 200 as supplementary.
    m->DEMONSTRATIVO_ALTORC(agosto);
    EXPECT_EQ(Linhas(m->qrGeral, {"SUPLANULACAO", "SUPLEXCESSO", "SUPLSUPERAVIT", "ESPANULACAO", "ESPEXCESSO", "ESPSUPERAVIT"}),
              (std::vector<std::string>{"30.00|200.00|0.00|0.00|0.00|0.00"}));
}

TEST_F(ServicosPlanejamento, LegislacaoDoPeriodoEDeclaracaoNegativa) {
    Executa("INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DTLEI) VALUES (1, 0, '321', '2025-12-10')");
    Insere("PPA_CADASTRO", "PK_PPA_CADASTRO, DB, CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, DTPUBL, DTINIALT",
           {"(1, 0, 1, 'PPA', 'NV', '55', '2025-06-01', '2025-06-02', NULL)",
            // applies on the period's first day
            "(10, 0, 10, 'ALT', 'AL', '300', '2026-04-20', '2026-04-25', '2026-05-01')",
            // a law with a row applying before the period
            "(11, 0, 12, 'ALT', 'AL', '301', '2026-03-01', '2026-03-05', '2026-03-10')",
            "(12, 0, 13, 'ALT', 'AL', '301', '2026-03-01', '2026-03-05', '2026-06-01')",
            "(13, 1, 14, 'ALT', 'AL', '900', '2026-04-20', '2026-04-25', '2026-05-02')",
            // the budget law, altering the plan within the period
            "(14, 0, 15, 'ALT', 'AL', '321', '2025-12-10', '2025-12-12', '2026-06-15')",
            // two rows within the period: the dates of the first by CODLEI
            "(15, 0, 17, 'ALT', 'AL', '302', '2026-05-20', '2026-05-21', '2026-07-01')",
            "(16, 0, 16, 'ALT', 'AL', '302', '2026-05-20', '2026-05-21', '2026-06-20')"});
    // Law 400 is cited by decrees in February and in May. Its first citation lies before the
    // period, so the law itself is not listed from May on, though decree 2 is. Decrees 4 and 5
    // have the same date, and law 500 takes its history from the lower number, D4.
    Insere("CADDECRETO", "PK_CADDECRETO, DB, LEI, DTLEI, DECRETO, DECRETONUM, DTLAN, DATAPUB, HISTORICO",
           {"(1, 0, '400', '2026-02-01', 1, '1', '2026-02-10', '2026-02-11', 'D1')",
            "(2, 0, '400', '2026-02-01', 2, '2', '2026-05-10', '2026-05-11', 'D2')",
            "(3, 0, '321', '2025-12-10', 3, '3', '2026-05-15', '2026-05-16', 'D3')",
            "(4, 0, '500', '2026-05-01', 5, '5', '2026-06-01', '2026-06-02', 'D5')",
            "(5, 0, '500', '2026-05-01', 4, '4', '2026-06-01', '2026-06-02', 'D4')",
            "(6, 1, '777', '2026-05-01', 1, '7', '2026-06-01', '2026-06-02', 'Outro')",
            // cites the plan's own law
            "(7, 0, '55', '2025-06-01', 8, '8', '2026-07-01', '2026-07-02', 'D8')"});
    // Decrees come out as TIPO 06 and laws as 03. Laws 321 and 55, those of the budget and the
    // plan, are not listed even when decrees cite them. Law 301 is left out because one of its
    // rows already applied in March.
    m->PREPARA_LEGISLACAO(db::EncodeDate(2026, 5, 1), db::EncodeDate(2026, 8, 31));
    // The rows are ordered by the law number as text, so "300" comes before "4". For laws both
    // dates are the day they start to apply: law 300 shows 01/05/2026 although it was published on
    // 25.04. Decrees show their own publication and entry dates.
    EXPECT_EQ(Linhas(m->qrGeral, {"LEI", "ANOLEI", "TIPO", "DTPUBL", "DTVIGE", "HISTORICO", "MODULO"}),
              (std::vector<std::string>{
                  "2|2026|06|11/05/2026|10/05/2026|D2|CON", "3|2026|06|16/05/2026|15/05/2026|D3|CON",
                  "300|2026|03|01/05/2026|01/05/2026|Alteração PPA|PPA",
                  "302|2026|03|20/06/2026|20/06/2026|Alteração PPA|PPA", "4|2026|06|02/06/2026|01/06/2026|D4|CON",
                  "5|2026|06|02/06/2026|01/06/2026|D5|CON", "500|2026|03|01/06/2026|01/06/2026|D4|CON",
                  "8|2026|06|02/07/2026|01/07/2026|D8|CON"}));
    // This service takes only an end date and reaches back before the period above: decree 1 of
    // February and law 400 are in. The budget law comes first, and the plan's altering laws are
    // not listed, although 300 already applies on 31.05.
    m->DECLARACAO_NEGATIVA(db::EncodeDate(2026, 5, 31));
    EXPECT_EQ(Linhas(m->qrGeral, {"LEI", "ANOLEI", "TIPO"}),
              (std::vector<std::string>{"321|2025|03", "1|2026|06", "2|2026|06", "3|2026|06", "400|2026|03"}));
}

// A law cited by decrees whose numbers do not follow their dates is listed once, at its first decree by date.
TEST_F(ServicosPlanejamento, LeiCitadaPorDecretosForaDeOrdemSaiUmaVez) {
    // Decree 7 is dated 01.06 and decree 4 is dated 10.06, so the order by number and the order by
    // date disagree about which one cites the law first.
    Insere("CADDECRETO", "PK_CADDECRETO, DB, LEI, DTLEI, DECRETO, DECRETONUM, DTLAN, DATAPUB, HISTORICO",
           {"(1, 0, '600', '2026-02-01', 7, '7', '2026-06-01', '2026-06-02', 'D7')",
            "(2, 0, '600', '2026-02-01', 4, '4', '2026-06-10', '2026-06-11', 'D4')"});
    m->PREPARA_LEGISLACAO(db::EncodeDate(2026, 5, 1), db::EncodeDate(2026, 8, 31));
    // Law 600 carries the date and history of decree 7, the earlier one. Going by number would
    // show 10/06/2026 and D4, and a mix of both orders could list the law twice.
    EXPECT_EQ(Linhas(m->qrGeral, {"LEI", "ANOLEI", "TIPO", "DTPUBL", "HISTORICO"}),
              (std::vector<std::string>{"4|2026|06|11/06/2026|D4", "600|2026|03|01/06/2026|D7", "7|2026|06|02/06/2026|D7"}));
}

}  // namespace
