// The initial and the updated PPA generators on a temporary installation with a small plan (programs,
// indicators, action lines of the listing in both kinds, revenue and deductions, laws): each document
// against its schema and its golden file, the law findings, the summary's balance check, the program
// findings, the conversion error and a database failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>

#include "planning/FabricaGeradores.h"
#include "planning/GeradorPPA.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/xml/Esquema.h"
#include "shell/SalvaArquivoXML.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::planning;
using namespace std::chrono_literals;

namespace {

// The root comes from the build's QVOR_TESTS_DIR, so schemas and golden files are found whatever
// directory the tests are started from.
const std::filesystem::path kFixtures = std::filesystem::path(QVOR_TESTS_DIR) / "planning" / "fixtures";
constexpr const char* kBase = "http://tribunal.test";

// A clock that stands still. The golden files are compared byte for byte, so whatever a generator
// takes from the clock has to be the same in each run.
class RelogioFixo final : public os::IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override { return std::chrono::sys_days{2026y / 5 / 4}; }
    std::chrono::year_month_day Hoje() const override { return 2026y / 5 / 4; }
};

// Records the generators' events in the order they arrive, as plain strings that a test can
// compare whole. Errors go into both lists: chamadas shows where they fall between the steps,
// erros keeps text and state apart for lookups.
struct Gravador {
    std::vector<std::string> chamadas;
    std::vector<std::pair<std::string, int>> erros;
    // The handlers capture this, so the recorder must stay in place and outlive the generator that
    // receives them. The tests therefore declare the recorder before the generator.
    TEventosPlanejamento Eventos() {
        TEventosPlanejamento e;
        e.OnInicioEtapa = [this](const std::string& t, int n) { chamadas.push_back("inicio " + t + " " + std::to_string(n)); };
        // The text sits between two single spaces, so a progress call without text shows up as two
        // spaces in a row, as in "progresso 1  3" for position 1 and state 3.
        e.OnProgresso = [this](int p, const std::string& t, int s) {
            chamadas.push_back("progresso " + std::to_string(p) + " " + t + " " + std::to_string(s));
        };
        e.OnFimEtapa = [this] { chamadas.push_back("fim"); };
        e.OnErro = [this](const std::string& t, int s) {
            chamadas.push_back("erro " + t + " " + std::to_string(s));
            erros.emplace_back(t, s);
        };
        return e;
    }
    // Matches the whole message, not a part of it: a finding with one word changed is not found,
    // and an EXPECT_FALSE on it would then pass for the wrong reason. Keep the texts in step with
    // the generators.
    bool Erro(const std::string& t) const {
        for (const auto& e : erros)
            if (e.first == t) return true;
        return false;
    }
};

// The action lines of the listing, in one kind: program 0001 (a line without function, an all-zero group),
// 0002 of kind "A" in a unit without court codes, 0003 negative, 0004 adding up to zero, another
// partition's line, a line outside the PPA and a program of the other partition alone.
std::vector<std::string> LinhasLista(const std::string& tipo, const std::string& data, int base) {
    // Kind and date lead the values of each line, so the same nine lines can be loaded once for
    // the initial plan and once for the updated one.
    const std::string k = "'" + tipo + "', '" + data + "', ";
    auto l = [&](int pk, const std::string& resto) {
        return "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, "
               "FK_TABPROGRAMA, PROGRAMA, EMPRESA, FK_TABUNIDADE, FK_TABPROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, "
               "ANO1_FINAL, ANO2_FINAL, ANO3_FINAL, ANO4_FINAL, META1_FINAL, META2_FINAL, META3_FINAL, META4_FINAL) VALUES (" +
               std::to_string(base + pk) + ", " + k + resto + ");";
    };
    // Worked totals for partition 0 with PPA 'S': program 0001 has 400.50 + 50 + 0 = 450.50, 0002
    // has 200, 0003 has -10 and 0004 has 5 - 5 = 0, together 640.50. The updated plan's summary
    // test expects this sum and four programs. The amounts 999, 777 and 55 belong to lines that
    // must not count, so they stand out if they leak into a document.
    return {
        l(1, "0, 'S', 1, '0001', 1, 1, 1, 1, 1, 100, 100, 100, 100.50, 10, 10, 10, 12.5"),
        l(2, "0, 'S', 1, '0001', 1, 1, 2, NULL, 1, 50, 0, 0, 0, 1, 0, 0, 0"),
        l(3, "0, 'S', 2, '0002', 1, 2, 3, 1, 1, 200, 0, 0, 0, 0, 0, 0, 0"),
        l(4, "0, 'S', 3, '0003', 1, 1, 1, 1, 1, -10, 0, 0, 0, NULL, NULL, NULL, NULL"),
        l(5, "0, 'S', 4, '0004', 1, 1, 1, 1, 1, 5, -5, 0, 0, 0, 0, 0, 0"),
        l(6, "0, 'S', 1, '0001', 1, 1, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0"),
        l(7, "1, 'S', 1, '0001', 1, 1, 1, 1, 1, 999, 0, 0, 0, 0, 0, 0, 0"),
        l(8, "0, 'N', 1, '0001', 1, 1, 1, 1, 1, 777, 0, 0, 0, 0, 0, 0, 0"),
        l(9, "1, 'S', 9, '0009', 1, 1, 1, 1, 1, 55, 0, 0, 0, 0, 0, 0, 0"),  // a program of the other partition only
    };
}

// The indicators that go with the listing, with the same base offset for the keys. Number 2 is
// inserted before number 1, so key order and indicator order differ, and one index is NULL. In
// partition 0 just program 0001 has indicators; the row for 0003 belongs to partition 1 and must
// not satisfy 0003's check.
std::vector<std::string> MetasLista(const std::string& tipo, const std::string& data, int base) {
    const std::string k = "'" + tipo + "', '" + data + "', ";
    auto l = [&](int pk, const std::string& resto) {
        return "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, "
               "PROGRAMA, NUMINDMOV, INDICADOR_NOME, PK_PLA_PPAINDICADOR, INDICER_FINAL, INDICEF_FINAL, INDICE1_FINAL, "
               "INDICE2_FINAL, INDICE3_FINAL, INDICE4_FINAL) VALUES (" + std::to_string(base + pk) + ", " + k + resto + ");";
    };
    return {l(1, "0, '0001', 2, 'IND B', 11, 10, 20, 12.5, 13, 14, 100"),
            l(2, "0, '0001', 1, 'IND A', 10, 5.25, NULL, 1, 2, 3, 4"),
            l(3, "1, '0003', 1, 'OUTRA', 12, 1, 1, 1, 1, 1, 1")};
}

// Builds the database that the whole suite shares. Many expected texts and sums in the tests are
// derived from these rows, so a new or changed row can alter both golden files and the summary
// figures.
test::InstallationOptions OpcoesInstalacao() {
    auto o = test::DefaultInstallationOptions();
    // The installation is set up without a previous year; the rows below are loaded into the
    // fiscal database alone.
    o.previousYear = false;
    // Partition 0 is the one under test, and rows of partition 1 are decoys with other codes and
    // amounts. Organ 1 has its code padded with blanks (written as 21), while organ 2 has a blank
    // code and unit 2 a NULL one, which gives program 0002 its unit findings. Among the revenue
    // rows, 91110000 is a deduction mapped to 13001000, and the row of kind 'X' and the 95200000
    // row hold values that are not plain revenue of kind 'D' or 'I'.
    o.fiscalSql = {
        "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'PREFEITURA', '2026', 'SP', "
        "'11.222.333/0001-81');",
        "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (2, 1, 1, 'OUTRO', '2026', 'SP', "
        "'99.888.777/0001-66');",
        "INSERT INTO PLA_CICLOPPA (PK_PLA_CICLOPPA, ANO1) VALUES (1, 2026);",
        "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI) VALUES (1, 0, '123', 'PPA', 'Aprovada', '2025-12-20');",
        "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI) VALUES (2, 0, '200', 'ALT', 'EM ELABORACAO', '2026-03-01');",
        "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI) VALUES (3, 0, NULL, 'ALT', NULL, '2026-02-01');",
        "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI) VALUES (4, 0, '300', 'ALT', 'APROVADA', '2026-06-01');",
        "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI) VALUES (5, 1, '900', 'PPA', 'APROVADA', '2025-01-01');",
        "INSERT INTO PLA_PPA_LEI_ALT (PK_PLA_PPA_LEI_ALT, DB, FK_AUTORCAM, DATAVIGINI) VALUES (1, 0, 2, '2026-03-01');",
        "INSERT INTO PLA_PPA_LEI_ALT (PK_PLA_PPA_LEI_ALT, DB, FK_AUTORCAM, DATAVIGINI) VALUES (2, 0, 3, '2026-04-30');",
        "INSERT INTO PLA_PPA_LEI_ALT (PK_PLA_PPA_LEI_ALT, DB, FK_AUTORCAM, DATAVIGINI) VALUES (3, 0, 4, '2026-06-01');",
        "INSERT INTO PLA_PPA_LEI_ALT (PK_PLA_PPA_LEI_ALT, DB, FK_AUTORCAM, DATAVIGINI) VALUES (4, 0, 1, '2026-01-01');",
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (1, 0, 1, 'PREFEITURA', 1, '101');",
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (2, 1, 1, 'OUTRA', 1, '901');",
        "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME, CODMURAVE) VALUES (1, 0, '02', '01', 'GABINETE', ' 21 ');",
        "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME, CODMURAVE) VALUES (2, 0, '04', '01', 'OBRAS', '  ');",
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, CODMURAVE, FK_TABORGAO) "
        "VALUES (1, 0, '02', '01', '01', '020101', 'GABINETE', '211', 1);",
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, CODMURAVE, FK_TABORGAO) "
        "VALUES (2, 0, '04', '01', '01', '040101', 'OBRAS', NULL, 2);",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (1, 0, '0001', 'C');",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (2, 0, '0002', 'A');",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (3, 0, '0003', 'C');",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (4, 0, '0004', 'C');",
        "INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (1, 0, 1);",
        "INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (2, 0, 2);",
        "INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (3, 0, 3);",
        "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABUNIDADE, FK_PLA_PPAPROG) VALUES (1, 0, 1, 1, 1);",
        "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABUNIDADE, FK_PLA_PPAPROG) VALUES (2, 0, 1, 2, 2);",
        "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABUNIDADE, FK_PLA_PPAPROG) VALUES (3, 0, 1, 1, 3);",
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (1, 0, '1001');",
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (2, 0, '2001');",
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (3, 0, '2002');",
        "INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB) VALUES (1, 0);",
        "INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB) VALUES (1, 0);",
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (1, 0, '11001111');",
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (2, 0, '17001000');",
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (3, 0, '95110000');",
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (4, 0, '95200000');",
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (5, 0, '91110000');",
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (6, 0, '10001111');",
        "INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, CODRE_REF, CODRE) VALUES (1, 0, '91110000', '13001000');",
        "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC, VLR7_CALC, VLR8_CALC, VLR9_CALC) "
        "VALUES (1, 0, 1, 'D', 500, 500, 0, NULL);",
        "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC, VLR7_CALC, VLR8_CALC, VLR9_CALC) "
        "VALUES (2, 0, 2, 'I', 100, 0, 0, 0);",
        "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC, VLR7_CALC, VLR8_CALC, VLR9_CALC) "
        "VALUES (3, 0, 3, 'D', -50, 0, 0, -0.25);",
        "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC, VLR7_CALC, VLR8_CALC, VLR9_CALC) "
        "VALUES (4, 0, 4, 'D', 999, 0, 0, 0);",
        "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC, VLR7_CALC, VLR8_CALC, VLR9_CALC) "
        "VALUES (5, 0, 5, 'D', -30, 0, 0, 0);",
        "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC, VLR7_CALC, VLR8_CALC, VLR9_CALC) "
        "VALUES (6, 1, 1, 'D', 7777, 0, 0, 0);",
        "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC, VLR7_CALC, VLR8_CALC, VLR9_CALC) "
        "VALUES (7, 0, 1, 'X', 1, 0, 0, 0);",
    };
    // The updated listing carries the last day of April because that is the reference date the
    // updated generator derives from month "04"; with another date its lines would not be the ones
    // the tests for that month expect.
    for (auto v : {LinhasLista("I", "", 0), LinhasLista("A", "30.04.2026", 100), MetasLista("I", "", 0),
                   MetasLista("A", "30.04.2026", 100)})
        o.fiscalSql.insert(o.fiscalSql.end(), v.begin(), v.end());
    return o;
}

// One installation serves the whole suite, while the recorder, the clock and the folder are new
// for each test. A test that changes rows has to put them back itself, and most do so right after
// generating and before their first ASSERT, since a failed ASSERT leaves the test at once and
// would hand the changed rows to the tests that follow.
class GeradorPPATest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Tests may run in any order, so none may count
    // on rows that another one left behind.
    static void SetUpTestSuite() { inst = new test::TestInstallation(OpcoesInstalacao()); }
    static void TearDownTestSuite() {
        delete inst;
        inst = nullptr;
    }
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder; TearDown removes it with its content.
        pasta = std::filesystem::temp_directory_path() / ("qvor-ppa-" + std::to_string(::getpid()));
        std::filesystem::create_directories(pasta);
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }

    db::Connection& Conexao() { return inst->Fiscal(); }
    void Executa(const std::string& sql) { Conexao().ExecuteImmediate(sql); }
    // Hands out the address of the fixture's own clock. That works because the generators are
    // locals of the test body and are gone before the fixture object is.
    TOpcoesGerador Opcoes() { return TOpcoesGerador{kBase, &relogio}; }

    // The lines saved through the shared saver, checked against the schema; answers the file's text.
    std::string Salva(const TLinhasXML* linhas, const std::string& nome, const char* esquema) {
        // ASSERT macros need a function returning void, so the null case is reported with EXPECT
        // and then left by hand; otherwise the dereference below would crash the run.
        EXPECT_NE(linhas, nullptr);
        if (!linhas) return {};
        shell::OpcoesSalvaArquivoXML o;
        // A constant version keeps whatever the saver makes of it equal between runs, which the
        // golden comparison relies on.
        o.versao = "1.0.0.0";
        shell::SalvaArquivoXML(*linhas, pasta / nome, "", o);
        auto xsd = xml::EsquemaXML::Carregar(kFixtures / "esquemas", std::string("pecasplanejamento/") + esquema);
        // Each schema complaint becomes a failure of its own with its line in the file.
        // ADD_FAILURE does not stop the test, so the text is still returned and compared with the
        // golden file.
        for (const auto& a : xsd.ValidarArquivo(pasta / nome)) ADD_FAILURE() << nome << ": " << a.linha << ": " << a.mensagem;
        // Binary mode keeps the saver's carriage returns, so the returned text is what is on disk,
        // byte for byte. Use SemCR before searching for text that spans lines.
        std::ifstream in(pasta / nome, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The text without the saver's carriage returns, for looking up runs of lines.
    static std::string SemCR(std::string t) {
        std::erase(t, '\r');
        return t;
    }
    // Compares byte for byte, line ends included. With QVOR_ATUALIZA_GOLDEN set to any value the
    // golden file is first overwritten with the new text, so the comparison then holds by
    // construction; check the difference in the golden file itself after such a run.
    void ComparaGolden(const std::string& texto, const std::string& nome) {
        const auto referencia = kFixtures / "golden" / nome;
        if (std::getenv("QVOR_ATUALIZA_GOLDEN")) {
            std::ofstream out(referencia, std::ios::binary);
            out << texto;
        }
        // The writing stream above is closed at the end of its block, so a file just rewritten is
        // complete when read here. A golden file that cannot be opened reads as an empty text and
        // the comparison fails.
        std::ifstream in(referencia, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        EXPECT_EQ(texto, s.str()) << nome;
    }

    static test::TestInstallation* inst;
    RelogioFixo relogio;
    // For tests that look at one generator's events. Tests that generate several times use a
    // recorder of their own per run, because this one would mix the calls of all runs.
    Gravador g;
    std::filesystem::path pasta;
};
test::TestInstallation* GeradorPPATest::inst = nullptr;

TEST_F(GeradorPPATest, PPAInicialValidoIgualAoArquivoDeReferenciaComOsAchadosDosProgramas) {
    auto f = FabricaGeradoresPrograma(Opcoes());
    auto ger = f.PPAInicial(Conexao(), 0, g.Eventos());
    // The factory answers through a base pointer; the cast proves that it chose the generator
    // class for the initial plan.
    ASSERT_NE(dynamic_cast<TGeradorPPA*>(ger.get()), nullptr);
    // GerarArquivo answers a plain pointer that the test neither copies nor deletes, so ger stays
    // alive until the lines have been saved.
    const std::string arquivo = Salva(ger->GerarArquivo(2026, 101, "3550"), "MURAVE_PPA_INICIAL_2026_A.XML",
                                    "MURAVE_PPA_INICIAL_2026_A.XSD");
    ComparaGolden(arquivo, "MURAVE_PPA_INICIAL_2026_A.XML");
    const std::string texto = SemCR(arquivo);
    EXPECT_NE(texto.find("../pecasplanejamento/MURAVE_PPA_INICIAL_2026_A.XSD\""), std::string::npos);
    EXPECT_NE(texto.find("<gen:AnoInicioPPA>2026</gen:AnoInicioPPA>"), std::string::npos);
    // The number is the law's own number and the year of its date: law 123, dated in December
    // 2025, gives 123/2025 although the plan starts in 2026.
    EXPECT_NE(texto.find("<aux:Numero>123/2025</aux:Numero>"), std::string::npos);
    // The line for action 2001 has a NULL function, so it forms no action group; its 50 still
    // belongs to the listing.
    EXPECT_EQ(texto.find("<CodigoAcao>2001"), std::string::npos);      // the action line without function
    EXPECT_EQ(texto.find("0004"), std::string::npos);      // a program adding up to zero
    // Equal first and last positions mean that the text does not occur twice. Action 2002 has a
    // line under program 0002 with 200 and one under 0001 with zeros in all four years; writing
    // the second would move the last position.
    EXPECT_EQ(texto.find("2002"), texto.rfind("2002"));    // program 0002's action only: 0001's all-zero group left out
    EXPECT_EQ(texto.find("<Codigo>95"), std::string::npos);
    // These findings follow from the rows: program 0002 is of kind 'A', has no indicator, and its
    // unit has a NULL code under an organ with a blank one. They are reported without keeping the
    // document from being made and passing its schema.
    EXPECT_TRUE(g.Erro("Programa 0002: Unidade Orçamentária do Programa é Inválida."));
    EXPECT_TRUE(g.Erro("Programa 0002: Unidade Executora do Programa é Inválida."));
    EXPECT_TRUE(g.Erro("Ação 2002: Unidade Orçamentária da Ação(Projativ) é Inválido."));
    EXPECT_TRUE(g.Erro("Programa 0002: Tipo do Programa não é válido para o PPA, pois é do tipo Anual."));
    // Program 0003 has a single line of -10, so its total is negative. The updated generator does
    // not report this for the same amounts.
    EXPECT_TRUE(g.Erro("Programa 0003: Valor Total inválido (zerado ou negativo)."));
    EXPECT_TRUE(g.Erro("Programa 0002: Não foi informado Indicador para o Programa."));
    EXPECT_FALSE(g.Erro("Programa 0001: Não foi informado Indicador para o Programa."));
    EXPECT_FALSE(g.Erro("Programa 0001: Tipo do Programa Inválido."));
    // a list step: its record count, then the position of each record with the generated status, then its end
    std::vector<std::string> receita;
    // Collects the first revenue step alone: from its start call to the first end call after it.
    // Error calls are dropped, because findings may come between the positions without belonging
    // to the count.
    bool dentro = false;
    for (const auto& ch : g.chamadas) {
        if (ch.rfind("inicio Receita ", 0) == 0) dentro = true;
        if (!dentro) continue;
        if (ch.rfind("erro ", 0) != 0) receita.push_back(ch);
        if (ch == "fim") break;
    }
    // A start, at least one position and an end. The check also has to come before front(), which
    // is undefined on an empty vector.
    ASSERT_GE(receita.size(), 3u);
    // The record count is read from the start call itself, so the test needs no change when
    // revenue rows are added; what it pins is that positions run from 1 to exactly that count.
    const int registros = std::stoi(receita.front().substr(std::string("inicio Receita ").size()));
    std::vector<std::string> esperado = {receita.front()};
    // Two spaces before the 1: the progress call has no text here, and its state is 1 for each
    // record.
    for (int k = 1; k <= registros; ++k) esperado.push_back("progresso " + std::to_string(k) + "  1");
    esperado.push_back("fim");
    EXPECT_EQ(receita, esperado);
}

TEST_F(GeradorPPATest, LeiDoPPAInicialAusenteNaoAprovadaOuEmMinusculas) {
    // Three states of the plan's law. Moved to partition 5 it is not found: state 3, one critical
    // error and no law in the document. Not approved, it is still written, but with an error, a
    // hint where to correct it, a separator and a position with state 0. Approved in lower case,
    // it counts as approved, so the step makes no call between its start and its end.
    struct Caso {
        const char* sql;
        bool legislacao;
        std::vector<std::string> achados;
    } casos[] = {
        {"UPDATE AUTORCAM SET DB = 5 WHERE PK_AUTORCAM = 1", false,
         {"progresso 1  3", "erro ERRO CRÍTICO: Lei do PPA não encontrados para o exercício 2026 0"}},
        {"UPDATE AUTORCAM SET FASE = 'Em elaboração' WHERE PK_AUTORCAM = 1", true,
         {"erro ERRO CRÍTICO: Lei do PPA Inicial não esta aprovada!!! 0",
          "erro Como Resolver: Módulo PPA > Menu Cadastros Auxiliares > 01 - Lei 0",
          std::string("erro ") + kSeparadorAchado + " 0", "progresso 1  0"}},
        {"UPDATE AUTORCAM SET FASE = 'aprovada' WHERE PK_AUTORCAM = 1", true, {}},
    };
    // Each case gets its own recorder and generator, so the calls compared below come from one run
    // only.
    for (const auto& c : casos) {
        Executa(c.sql);
        Gravador gc;
        TGeradorPPA ger(Conexao(), 0, gc.Eventos(), Opcoes());
        const auto* linhas = ger.GerarArquivo(2026, 101, "3550");
        // One statement undoes all three cases, as it sets both columns that they change. It runs
        // before the ASSERT, so the next case starts from the approved law even when lines are
        // missing.
        Executa("UPDATE AUTORCAM SET DB = 0, FASE = 'Aprovada' WHERE PK_AUTORCAM = 1");
        ASSERT_NE(linhas, nullptr);
        std::string texto;
        for (const auto& l : *linhas) texto += l + "\n";
        // The presence of the law element is compared with the case's flag, so both a missing and
        // an unexpected element fail.
        EXPECT_EQ(texto.find("<Legislacao Tipo=\"03\">") != std::string::npos, c.legislacao) << c.sql;
        if (!c.legislacao) {
            // Without a law the summary follows directly on the opening of the content: no empty
            // law element may be left between them.
            EXPECT_NE(texto.find("<PPAConteudo>\n    <SumarioPPA>"), std::string::npos) << texto;
        }
        // the law step's calls between its start and its end
        std::vector<std::string> passo;
        // Only calls strictly between the law step's start and the next end are kept. Comparing
        // the whole list pins their order too, such as the findings coming before the position
        // when the law is not approved.
        bool dentro = false;
        for (const auto& ch : gc.chamadas) {
            if (ch == "inicio Legislação 1") dentro = true;
            else if (dentro && ch == "fim") break;
            else if (dentro) passo.push_back(ch);
        }
        EXPECT_EQ(passo, c.achados) << c.sql;
    }
}

TEST_F(GeradorPPATest, SumarioAlertaQuandoReceitaMenosDeducoesNaoConfereComDespesa) {
    // a plan of its own: revenue 1000.00, deductions 100.00, one action line
    Executa("UPDATE PLA_PPARECEITA SET DB = DB + 10");
    // Adding 10 moves all rows out of partition 0 (0 becomes 10, 1 becomes 11) without losing
    // which partition they had, so subtracting 10 at the end restores them exactly.
    Executa("UPDATE PLA_PPA_LISTA_ACOES_DADOS SET DB = DB + 10");
    // Revenue 1000.00 minus deductions 100.00 leaves 900.00, the expense at which the plan
    // balances. The deduction is stored as -100 and shown as 100,00.
    Executa("INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC) VALUES (50, 0, 1, 'D', 1000)");
    Executa("INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC) VALUES (51, 0, 5, 'D', -100)");
    // The exact balance and one cent above it: the check has no tolerance, so 900.01 must already
    // raise the alert.
    for (const char* despesa : {"900.00", "900.01"}) {
        // Removes the line of the previous round, since the next one uses key 50 again; in the
        // first round there is nothing to delete.
        Executa("DELETE FROM PLA_PPA_LISTA_ACOES_DADOS WHERE PK_PLA_PPA_LISTA_ACOES_DADOS = 50");
        Executa(std::string("INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, "
                            "PPA, FK_TABPROGRAMA, ANO1_FINAL) VALUES (50, 'I', '', 0, 'S', 1, ") + despesa + ")");
        // A recorder per round, otherwise the alerts of one expense would be counted for the
        // other.
        Gravador gc;
        TGeradorPPA ger(Conexao(), 0, gc.Eventos(), Opcoes());
        ASSERT_NE(ger.GerarArquivo(2026, 101, "3550"), nullptr);
        // This plan has no complete action line, so other findings are to be expected. Filtering
        // by the alert state leaves just what the balance check reports.
        std::vector<std::pair<std::string, int>> alertas;
        for (const auto& e : gc.erros)
            if (e.second == kEstadoAlerta) alertas.push_back(e);
        if (std::string(despesa) == "900.00") {
            EXPECT_TRUE(alertas.empty());
        } else {
            // An alert takes two calls, the message and the separator, both with the alert state.
            // The size has to be asserted before the elements are read.
            ASSERT_EQ(alertas.size(), 2u);
            // Amounts in messages use a point for thousands and a comma for decimals, unlike the
            // document, which writes 900.01.
            EXPECT_EQ(alertas[0].first, "Alerta Indicativo: Total das Receitas 1.000,00 menos o Total de Deduções 100,00 "
                                        "não confere com o Total das Despesas 900,01 no PPA");
            EXPECT_EQ(alertas[1].first, kSeparadorAchado);
            // the summary's steps: the alert pair on the revenue caption's line, before the expense captions
            const std::vector<std::string> sumario = {
                "inicio Sumário Financeiro 4", "progresso 4  2", "fim",
                "inicio     Quantidade Programas: 1 1", "progresso 1  2", "fim",
                "inicio     Previsão Total Receitas (exceto Deduções): 1.000,00 1", "progresso 1  2", "fim",
                "erro " + alertas[0].first + " 4", std::string("erro ") + kSeparadorAchado + " 4",
                "inicio     Previsão Total Despesas: 900,01 1", "progresso 1  2", "fim",
                "inicio     Previsão Total Açoes: 900,01 1", "progresso 1  2", "fim"};
            const auto inicio = std::find(gc.chamadas.begin(), gc.chamadas.end(), sumario.front());
            // If the summary's start is missing, find answers the end and the distance is 0, so
            // this stops the test before the range below would run past the end.
            ASSERT_GE(std::distance(inicio, gc.chamadas.end()), std::ptrdiff_t(sumario.size()));
            // Compares one unbroken run of calls, so an extra call inside the summary fails as
            // much as a missing one.
            EXPECT_EQ(std::vector<std::string>(inicio, inicio + std::ptrdiff_t(sumario.size())), sumario);
        }
    }
    Executa("DELETE FROM PLA_PPA_LISTA_ACOES_DADOS WHERE PK_PLA_PPA_LISTA_ACOES_DADOS = 50");
    Executa("DELETE FROM PLA_PPARECEITA WHERE PK_PLA_PPARECEITA IN (50, 51)");
    // Comes after the two extra revenue rows are deleted, so the shift back reaches just the rows
    // that were moved away at the start.
    Executa("UPDATE PLA_PPARECEITA SET DB = DB - 10");
    Executa("UPDATE PLA_PPA_LISTA_ACOES_DADOS SET DB = DB - 10");
}

// A program's court codes come from its first plan action in local-unit order, not in key order: the entity's
// from the first action whose entity is registered, the budget and executing units' from the first action.
TEST_F(GeradorPPATest, CodigosDoProgramaDaPrimeiraAcaoNaOrdemDaUnidadeLocal) {
    // By local unit the actions of program 0001 run 91 (010101), 90 (020101), 1 (040101). Action
    // 91 gives the units, organ 31 and unit 311, but its entity 7 is not registered, so the entity
    // comes from action 90: code 101. By key, action 1 would come first and give entity 102 and a
    // unit without a code.
    const char* prepara[] = {
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (3, 0, 2, 'CAMARA', 1, '102')",
        "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME, CODMURAVE) VALUES (3, 0, '01', '01', 'LEGISLATIVO', '31')",
        ("INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, CODMURAVE, FK_TABORGAO) "
         "VALUES (3, 0, '01', '01', '01', '010101', 'LEGISLATIVO', '311', 3)"),
        // the program's lowest key: the highest local unit and another entity
        "UPDATE PLA_PPAACOES SET EMPRESA = 2, FK_TABUNIDADE = 2 WHERE PK_PLA_PPAACOES = 1",
        "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABUNIDADE, FK_PLA_PPAPROG) VALUES (90, 0, 1, 1, 1)",
        // the lowest local unit, with an entity that is not registered
        "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABUNIDADE, FK_PLA_PPAPROG) VALUES (91, 0, 7, 3, 1)",
    };
    for (const char* sql : prepara) Executa(sql);
    Gravador gc;
    TGeradorPPA ger(Conexao(), 0, gc.Eventos(), Opcoes());
    const auto* linhas = ger.GerarArquivo(2026, 101, "3550");
    // The rows are removed in the reverse order of their references: actions before the unit they
    // name, the unit before its organ. Action 1 was changed, not added, so it is set back instead
    // of deleted.
    Executa("DELETE FROM PLA_PPAACOES WHERE PK_PLA_PPAACOES IN (90, 91)");
    Executa("UPDATE PLA_PPAACOES SET EMPRESA = 1, FK_TABUNIDADE = 1 WHERE PK_PLA_PPAACOES = 1");
    Executa("DELETE FROM TABUNIDADE WHERE PK_TABUNIDADE = 3");
    Executa("DELETE FROM TABORGAO WHERE PK_TABORGAO = 3");
    Executa("DELETE FROM TABEMPRESA WHERE PK_TABEMPRESA = 3");
    ASSERT_NE(linhas, nullptr);
    std::string texto;
    for (const auto& l : *linhas) texto += l + "\n";
    // The three codes in one entity block come from two different actions: 101 from action 90, 31
    // and 311 from action 91. Checking them together with the program code ties the block to
    // program 0001.
    EXPECT_NE(texto.find("<CodigoPrograma>0001</CodigoPrograma>\n      <EntidadeOrcamentaria>\n        "
                         "<gen:Orgao>101</gen:Orgao>\n        <gen:UO>31</gen:UO>\n        <gen:UE>311</gen:UE>"),
              std::string::npos)
        << texto.substr(texto.find("<CodigoPrograma>0001"), 200);
}

// The program kind's findings: none or empty is invalid, "A" (annual) is not for the plan; the program is
// written in every case.
TEST_F(GeradorPPATest, TipoDoProgramaAusenteOuAnual) {
    const std::string invalido = "Programa 0003: Tipo do Programa Inválido.";
    const std::string anual = "Programa 0003: Tipo do Programa não é válido para o PPA, pois é do tipo Anual.";
    // The kind is an SQL literal that goes into the statement as it stands, so text values bring
    // their own quotes and NULL has none.
    struct Caso {
        const char* tipo;
        std::vector<std::string> achados;
    } casos[] = {{"NULL", {invalido}}, {"''", {invalido}}, {"'A'", {anual}}, {"'C'", {}}};
    for (const auto& c : casos) {
        Executa(std::string("UPDATE TABPROGRAMA SET TIPO = ") + c.tipo + " WHERE PK_TABPROGRAMA = 3");
        Gravador gc;
        TGeradorPPA ger(Conexao(), 0, gc.Eventos(), Opcoes());
        const auto* linhas = ger.GerarArquivo(2026, 101, "3550");
        // Kind 'C' is the seeded value, so this restores the row whichever case has just run.
        Executa("UPDATE TABPROGRAMA SET TIPO = 'C' WHERE PK_TABPROGRAMA = 3");
        ASSERT_NE(linhas, nullptr);
        std::vector<std::string> achados;
        // Keeps just the findings on the kind of program 0003. It has others, such as its negative
        // total, which are not the subject here and would spoil the comparison of the lists.
        for (const auto& e : gc.erros)
            if (e.first.rfind("Programa 0003: Tipo", 0) == 0) {
                achados.push_back(e.first);
                EXPECT_EQ(e.second, kEstadoErroCritico);
            }
        // Comparing lists rather than searching for a text also proves that a finding comes once
        // and that kind 'C' raises none.
        EXPECT_EQ(achados, c.achados) << c.tipo;
        std::string texto;
        for (const auto& l : *linhas) texto += l + "\n";
        EXPECT_NE(texto.find("<CodigoPrograma>0003</CodigoPrograma>"), std::string::npos) << c.tipo;
    }
}

// A program whose only action line has no sub-function keeps its total but lists no action, and says so.
TEST_F(GeradorPPATest, ProgramaSemAcaoListadaAvisa) {
    // Key 4 is the single line of program 0003 in the initial listing, with -10 in the first year.
    // Without a sub-function it forms no action group, though its amount still counts for the
    // program.
    Executa("UPDATE PLA_PPA_LISTA_ACOES_DADOS SET FK_TABSUBFUNCAO = NULL WHERE PK_PLA_PPA_LISTA_ACOES_DADOS = 4");
    Gravador gc;
    TGeradorPPA ger(Conexao(), 0, gc.Eventos(), Opcoes());
    const auto* linhas = ger.GerarArquivo(2026, 101, "3550");
    Executa("UPDATE PLA_PPA_LISTA_ACOES_DADOS SET FK_TABSUBFUNCAO = 1 WHERE PK_PLA_PPA_LISTA_ACOES_DADOS = 4");
    ASSERT_NE(linhas, nullptr);
    std::string texto;
    for (const auto& l : *linhas) texto += l + "\n";
    EXPECT_NE(texto.find("<CodigoPrograma>0003</CodigoPrograma>"), std::string::npos);
    // The program's end follows directly on the cost, which shows that no action was written
    // between them, while the -10.00 is kept.
    EXPECT_NE(texto.find("<CustoTotalPrograma>-10.00</CustoTotalPrograma>\n    </ProgramaContinuado>"), std::string::npos);
    EXPECT_TRUE(gc.Erro("Programa 0003: Não foi informado Ação para o Programa."));
    // Program 0001 also has a line without function, but another one that is complete, so the
    // finding must not appear for it.
    EXPECT_FALSE(gc.Erro("Programa 0001: Não foi informado Ação para o Programa."));
}

// A revenue group whose four yearly sums are all zero (its rows cancel out) is left out; a group with an amount
// in one year only is written.
TEST_F(GeradorPPATest, GrupoDeReceitaZeradoNosQuatroAnosNaoSai) {
    // Code 12001000 falls into group 12000000, separately for each kind. Kind 'D' has 5 - 5 = 0 in
    // the first year and no other amounts, kind 'I' has 0.01 in the fourth year alone. Testing
    // only the first year, or the rows one by one instead of their sums, would give the wrong
    // answer for one of the two.
    const char* prepara[] = {
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (7, 0, '12001000')",
        "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC) VALUES (60, 0, 7, 'D', 5)",
        "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC) VALUES (61, 0, 7, 'D', -5)",
        "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR9_CALC) VALUES (62, 0, 7, 'I', 0.01)",
    };
    for (const char* sql : prepara) Executa(sql);
    Gravador gc;
    TGeradorPPA ger(Conexao(), 0, gc.Eventos(), Opcoes());
    const auto* linhas = ger.GerarArquivo(2026, 101, "3550");
    Executa("DELETE FROM PLA_PPARECEITA WHERE PK_PLA_PPARECEITA IN (60, 61, 62)");
    Executa("DELETE FROM RECTAB WHERE PK_RECTAB = 7");
    ASSERT_NE(linhas, nullptr);
    std::string texto;
    for (const auto& l : *linhas) texto += l + "\n";
    EXPECT_EQ(texto.find("<Receita Tipo=\"DIRETA\">\n        <Codigo>12000000</Codigo>"), std::string::npos);
    // The years without a value in the row are written as 0.00, not left out, so a group always
    // has its four year elements here.
    EXPECT_NE(texto.find("<Receita Tipo=\"INDIRETA\">\n        <Codigo>12000000</Codigo>\n      </Receita>\n      "
                         "<ReceitaDeducao>1</ReceitaDeducao>\n      <ValorAno1>0.00</ValorAno1>\n      "
                         "<ValorAno2>0.00</ValorAno2>\n      <ValorAno3>0.00</ValorAno3>\n      <ValorAno4>0.01</ValorAno4>"),
              std::string::npos);
}

// A deduction (911...) is written under the revenue code that the partition's own deduction map gives it;
// another partition's map is not read, and without a map of its own the deduction keeps its first two digits.
TEST_F(GeradorPPATest, DeducaoUsaOMapaDeDeducoesDaPropriaParticao) {
    // The decoy has the same reference code as the partition's own row and a lower key, so a
    // lookup that forgot the partition could pick it and write the deduction under 12000000.
    Executa("INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, CODRE_REF, CODRE) VALUES (0, 1, '91110000', '12001000')");
    // Each case pairs a change with the statement that undoes it. With its own map row present,
    // 91110000 becomes 13001000 and is written as 13000000; with that row moved to partition 5,
    // the first two digits remain and give 91000000.
    struct Caso {
        const char* sql;
        const char* desfaz;
        const char* codigo;
    } casos[] = {
        {"", "", "13000000"},
        {"UPDATE RECORC_DEDUCOES SET DB = 5 WHERE PK_RECORC_DEDUCOES = 1",
         "UPDATE RECORC_DEDUCOES SET DB = 0 WHERE PK_RECORC_DEDUCOES = 1", "91000000"},
    };
    for (const auto& c : casos) {
        if (*c.sql) Executa(c.sql);
        Gravador gc;
        TGeradorPPA ger(Conexao(), 0, gc.Eventos(), Opcoes());
        const auto* linhas = ger.GerarArquivo(2026, 101, "3550");
        // Undone before the ASSERT below, so a failed case does not leave the deduction map in
        // partition 5.
        if (*c.desfaz) Executa(c.desfaz);
        ASSERT_NE(linhas, nullptr);
        std::string texto;
        for (const auto& l : *linhas) texto += l + "\n";
        // The row holds -30 and the document shows 30.00: deductions are negated when written.
        EXPECT_NE(texto.find(std::string("<Codigo>") + c.codigo + "</Codigo>\n      </Receita>\n      "
                             "<ReceitaDeducao>2</ReceitaDeducao>\n      <ValorAno1>30.00</ValorAno1>"),
                  std::string::npos)
            << c.codigo;
        // Holds in both cases: the other partition's map must not be used even when partition 0
        // has none of its own.
        EXPECT_EQ(texto.find("<Codigo>12000000</Codigo>"), std::string::npos);
    }
    Executa("DELETE FROM RECORC_DEDUCOES WHERE PK_RECORC_DEDUCOES = 0");
}

TEST_F(GeradorPPATest, PPAAtualizadoValidoIgualAoArquivoDeReferencia) {
    auto f = FabricaGeradoresPrograma(Opcoes());
    auto ger = f.PPAAtualizado(Conexao(), 0, g.Eventos());
    // Unlike the initial plan, the updated one has its own factory method and generator class; the
    // cast checks that the factory returns that class.
    ASSERT_NE(dynamic_cast<TGeradorPPAAtualizado*>(ger.get()), nullptr);
    const std::string arquivo = Salva(ger->GerarArquivo(2026, "04", 101, "3550"), "MURAVE_PPA_ATUALIZADO_2026_A.XML",
                                    "MURAVE_PPA_ATUALIZADO_2026_A.XSD");
    ComparaGolden(arquivo, "MURAVE_PPA_ATUALIZADO_2026_A.XML");
    const std::string texto = SemCR(arquivo);
    EXPECT_NE(texto.find("<gen:AnoInicioPPA>2026</gen:AnoInicioPPA>\n    <gen:MesExercicio>04</gen:MesExercicio>"),
              std::string::npos);
    // the plan law, then the altering laws in force by 30.04.2026 (the one without number as 0/2026)
    EXPECT_NE(texto.find("<aux:Numero>123/2025</aux:Numero>"), std::string::npos);
    // This law has no number and starts on the reference date itself, so it shows two rules: a
    // missing number is written as 0, and the last day of the month still counts.
    EXPECT_NE(texto.find("<aux:Numero>0/2026</aux:Numero>"), std::string::npos);
    // Law 200 is still being drafted according to its phase, yet it is listed: for the altering
    // laws the start date decides here.
    EXPECT_NE(texto.find("<aux:Numero>200/2026</aux:Numero>"), std::string::npos);
    // This law starts in June, after the end of the month 04 that was asked for.
    EXPECT_EQ(texto.find("300/2026"), std::string::npos);
    EXPECT_EQ(texto.find("DeclaracaoNegativa"), std::string::npos);
    EXPECT_EQ(texto.find("0004"), std::string::npos);
    // The deduction stored as 95110000 appears under 17000000. The seeded 17001000 row is ordinary
    // revenue, so the deduction mark 2 tells the two groups apart.
    EXPECT_NE(texto.find("<Codigo>17000000</Codigo>\n      </Receita>\n      <ReceitaDeducao>2</ReceitaDeducao>"),
              std::string::npos);
    EXPECT_EQ(texto.find("999.00"), std::string::npos);  // the "952" code is not read
    // Different positions prove at least two occurrences. Here the updated generator differs from
    // the initial one, which leaves the same group out.
    EXPECT_NE(texto.rfind("2002"), texto.find("2002"));   // 0001's all-zero action group is written
    EXPECT_TRUE(g.Erro("Programa 0002: Unidade Orçamentária inválida para o Programa."));
    // The same -10 total that the initial plan reports raises no finding here.
    EXPECT_FALSE(g.Erro("Programa 0003: Valor Total inválido (zerado ou negativo)."));
    EXPECT_EQ(g.chamadas.front(), "inicio Descritor 1");
    // The last call closes a step, so the run ended without a fatal error after it.
    EXPECT_EQ(g.chamadas.back(), "fim");
}

TEST_F(GeradorPPATest, PPAAtualizadoSemLeiDoPPAListaAsAlteradorasEDataDeReferencia) {
    Executa("UPDATE AUTORCAM SET DB = 5 WHERE PK_AUTORCAM = 1");
    TGeradorPPAAtualizado ger(Conexao(), 0, g.Eventos(), Opcoes());
    const auto* linhas = ger.GerarArquivo(2026, "04", 101, "3550");
    // The law goes back to partition 0 before the first ASSERT; the other tests expect it there.
    Executa("UPDATE AUTORCAM SET DB = 0 WHERE PK_AUTORCAM = 1");
    ASSERT_NE(linhas, nullptr);
    std::string texto;
    for (const auto& l : *linhas) texto += l + "\n";
    EXPECT_EQ(texto.find("123/2025"), std::string::npos);
    EXPECT_NE(texto.find("<aux:Numero>200/2026</aux:Numero>"), std::string::npos);
    // State 3 marks the missing law. The iterator is asserted before it is used, and the error has
    // to be the very next call. Its wording differs from that of the initial plan.
    const auto it = std::find(g.chamadas.begin(), g.chamadas.end(), "progresso 1  3");
    ASSERT_NE(it, g.chamadas.end());
    EXPECT_EQ(*(it + 1), "erro ERRO CRÍTICO: Lei do PPA Inicial não encontrado para o exercício 2026 0");

    // The reference date is the last day of the month: 30 for April, 31 for August, and for month
    // 12 it stays within the same year.
    for (auto [mes, data] : {std::pair{"04", "30.04.2026"}, std::pair{"08", "31.08.2026"}, std::pair{"12", "31.12.2026"}})
        EXPECT_EQ(db::FormatDateDotted(TGeradorPPAAtualizado::DataReferencia(2026, mes)), data);
}

// A listing line outside the PPA (PPA 'N') of a program of its own counts nowhere: not in the summary's
// program count or expenses, not as a program.
TEST_F(GeradorPPATest, PPAAtualizadoLinhaForaDoPPANaoConta) {
    // Program 0005 exists in no other listing line, so if the line were counted the summary would
    // show 5 programs and 650.50.
    Executa("INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (5, 0, '0005', 'C')");
    Executa("INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, "
            "FK_TABPROGRAMA, PROGRAMA, EMPRESA, FK_TABUNIDADE, FK_TABPROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, ANO1_FINAL) "
            "VALUES (70, 'A', '30.04.2026', 0, 'N', 5, '0005', 1, 1, 1, 1, 1, 10)");
    TGeradorPPAAtualizado ger(Conexao(), 0, g.Eventos(), Opcoes());
    const auto* resultado = ger.GerarArquivo(2026, "04", 101, "3550");
    Executa("DELETE FROM PLA_PPA_LISTA_ACOES_DADOS WHERE PK_PLA_PPA_LISTA_ACOES_DADOS = 70");
    Executa("DELETE FROM TABPROGRAMA WHERE PK_TABPROGRAMA = 5");
    ASSERT_NE(resultado, nullptr);
    std::string texto;
    for (const auto& l : *resultado) texto += l + "\n";
    // The count includes program 0004, whose amounts add up to zero and which is not written as a
    // program itself.
    EXPECT_NE(texto.find("<QuantidadeProgramas>4</QuantidadeProgramas>"), std::string::npos) << texto;
    // 450.50 for 0001, 200 for 0002, -10 for 0003 and 0 for 0004; negative amounts lower the
    // total.
    EXPECT_NE(texto.find("<DespesaTotalProgramas>640.50</DespesaTotalProgramas>"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("0005"), std::string::npos) << texto;
}

// A program of the plan whose only line has no function (so no action group) and no indicator: its code,
// entity codes and cost are written, with the two findings.
TEST_F(GeradorPPATest, PPAAtualizadoProgramaSemIndicadorNemAcao) {
    // The plan action gives program 0006 its codes through entity 1 and unit 1, and the listing
    // line gives its cost. With a NULL function the line forms no action group, so the two sources
    // can be told apart.
    Executa("INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (6, 0, '0006', 'C')");
    Executa("INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, DB, FK_TABPROGRAMA) VALUES (6, 0, 6)");
    Executa("INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABUNIDADE, FK_PLA_PPAPROG) VALUES (6, 0, 1, 1, 6)");
    Executa("INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, "
            "FK_TABPROGRAMA, PROGRAMA, EMPRESA, FK_TABUNIDADE, FK_TABPROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, ANO1_FINAL) "
            "VALUES (71, 'A', '30.04.2026', 0, 'S', 6, '0006', 1, 1, 1, NULL, 1, 10)");
    Gravador gc;
    TGeradorPPAAtualizado ger(Conexao(), 0, gc.Eventos(), Opcoes());
    const auto* resultado = ger.GerarArquivo(2026, "04", 101, "3550");
    // The rows are deleted in the reverse order of their insertion, so the rows that refer to
    // program 0006 go before the program itself.
    Executa("DELETE FROM PLA_PPA_LISTA_ACOES_DADOS WHERE PK_PLA_PPA_LISTA_ACOES_DADOS = 71");
    Executa("DELETE FROM PLA_PPAACOES WHERE PK_PLA_PPAACOES = 6");
    Executa("DELETE FROM PLA_PPAPROG WHERE PK_PLA_PPAPROG = 6");
    Executa("DELETE FROM TABPROGRAMA WHERE PK_TABPROGRAMA = 6");
    ASSERT_NE(resultado, nullptr);
    std::string texto;
    for (const auto& l : *resultado) texto += l + "\n";
    // The codes come from the plan action: 101 of the entity, 21 of the organ without its blanks,
    // 211 of the unit. The cost is followed directly by the program's end, so neither an empty
    // indicator nor an empty action element is written.
    EXPECT_NE(texto.find("<CodigoPrograma>0006</CodigoPrograma>\n      <EntidadeOrcamentaria>\n        <gen:Orgao>101"
                         "</gen:Orgao>\n        <gen:UO>21</gen:UO>\n        <gen:UE>211</gen:UE>\n      "
                         "</EntidadeOrcamentaria>\n      <CustoTotalPrograma>10.00</CustoTotalPrograma>\n    "
                         "</ProgramaContinuado>"),
              std::string::npos)
        << texto;
    EXPECT_TRUE(gc.Erro("Programa 0006: Não foi informado Indicador para o Programa."));
    EXPECT_TRUE(gc.Erro("Programa 0006: Não foi informado Ação para o Programa."));
}

// The revenue groups: a group is written when one of its four yearly sums is not zero (the group whose rows
// cancel out goes, the group with a value in the fourth year alone stays); a deduction whose group has no
// reference row is written under its own first two digits, negated.
TEST_F(GeradorPPATest, PPAAtualizadoGruposDeReceita) {
    // Group 12000000 of kind 'D' adds up to 100 - 100 = 0, with a NULL counting as zero, while
    // kind 'I' has 5 in the fourth year. Code 92110000 has no row in the deduction map and a
    // positive 40, which shows that the sign is turned around rather than removed.
    const char* linhas[] = {
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (60, 0, '12001000')",
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (61, 0, '92110000')",
        "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC, VLR7_CALC, VLR8_CALC, VLR9_CALC) "
        "VALUES (60, 0, 60, 'D', 100, 0, 0, 0)",
        "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC, VLR7_CALC, VLR8_CALC, VLR9_CALC) "
        "VALUES (61, 0, 60, 'D', -100, NULL, 0, 0)",
        "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC, VLR7_CALC, VLR8_CALC, VLR9_CALC) "
        "VALUES (62, 0, 60, 'I', 0, 0, 0, 5)",
        "INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB, FK_RECTAB, TIPO, VLR6_CALC, VLR7_CALC, VLR8_CALC, VLR9_CALC) "
        "VALUES (63, 0, 61, 'D', 40, 0, 0, 0)",
    };
    for (const char* sql : linhas) Executa(sql);
    TGeradorPPAAtualizado ger(Conexao(), 0, g.Eventos(), Opcoes());
    const auto* resultado = ger.GerarArquivo(2026, "04", 101, "3550");
    Executa("DELETE FROM PLA_PPARECEITA WHERE PK_PLA_PPARECEITA IN (60, 61, 62, 63)");
    Executa("DELETE FROM RECTAB WHERE PK_RECTAB IN (60, 61)");
    ASSERT_NE(resultado, nullptr);
    std::string texto;
    for (const auto& l : *resultado) texto += l + "\n";
    // Builds the exact text of one revenue block, with years two and three at 0.00 as in all
    // groups checked here. Matching the block as a whole ties the amounts to their code and kind.
    auto grupo = [](const char* tipo, const char* codigo, const char* deducao, const char* ano1, const char* ano4) {
        return std::string("<Receita Tipo=\"") + tipo + "\">\n        <Codigo>" + codigo + "</Codigo>\n      </Receita>\n"
               "      <ReceitaDeducao>" + deducao + "</ReceitaDeducao>\n      <ValorAno1>" + ano1 + "</ValorAno1>\n"
               "      <ValorAno2>0.00</ValorAno2>\n      <ValorAno3>0.00</ValorAno3>\n      <ValorAno4>" + ano4 +
               "</ValorAno4>";
    };
    EXPECT_EQ(texto.find("<Receita Tipo=\"DIRETA\">\n        <Codigo>12000000</Codigo>"), std::string::npos) << texto;
    EXPECT_NE(texto.find(grupo("INDIRETA", "12000000", "1", "0.00", "5.00")), std::string::npos) << texto;
    // 40 becomes -40.00 under 92000000, the first two digits filled up with zeros, with the
    // deduction mark 2.
    EXPECT_NE(texto.find(grupo("DIRETA", "92000000", "2", "-40.00", "0.00")), std::string::npos) << texto;
}

// Without a plan cycle the descriptor of the initial and of the updated plan still carries the start year's
// element, empty.
TEST_F(GeradorPPATest, SemCicloDoPlanoAnoDeInicioVazio) {
    Executa("DELETE FROM PLA_CICLOPPA");
    std::vector<std::string> textos;
    // Copies the text while the generator still exists, as the generators below end with their
    // blocks. A null answer is stored as an empty text, which then fails the search for the
    // element.
    const auto junta = [&](const TLinhasXML* linhas) {
        std::string texto;
        if (linhas)
            for (const auto& l : *linhas) texto += l + "\n";
        textos.push_back(texto);
    };
    {
        TGeradorPPA ger(Conexao(), 0, g.Eventos(), Opcoes());
        junta(ger.GerarArquivo(2026, 101, "3550"));
    }
    {
        TGeradorPPAAtualizado ger(Conexao(), 0, g.Eventos(), Opcoes());
        junta(ger.GerarArquivo(2026, "04", 101, "3550"));
    }
    // Both documents are already copied by now, so the cycle can be put back before anything is
    // checked.
    Executa("INSERT INTO PLA_CICLOPPA (PK_PLA_CICLOPPA, ANO1) VALUES (1, 2026)");
    for (const auto& texto : textos) {
        EXPECT_NE(texto.find("<gen:AnoInicioPPA/>"), std::string::npos) << texto.substr(0, 1200);
        // The opening form must be absent as well, so an element with blanks or a zero in it does
        // not pass as empty.
        EXPECT_EQ(texto.find("<gen:AnoInicioPPA>"), std::string::npos);
    }
}

TEST_F(GeradorPPATest, CodigoNaoInteiroEFalhaDoBanco) {
    // Organ 1 belongs to the unit of programs 0001 and 0003, so both generators come across this
    // code while writing the programs.
    Executa("UPDATE TABORGAO SET CODMURAVE = '2X' WHERE PK_TABORGAO = 1");
    {
        TGeradorPPA ger(Conexao(), 0, g.Eventos(), Opcoes());
        // The initial generator lets the conversion error out to its caller, so the text is
        // checked on the exception itself.
        try {
            ger.GerarArquivo(2026, 101, "3550");
            // Reached only when nothing was thrown; without it the test would pass silently in
            // that case.
            ADD_FAILURE() << "no conversion error";
        } catch (const xml::ErroConversao& e) {
            EXPECT_STREQ(e.what(), "'2X' não é um valor inteiro válido");
        }
    }
    {
        Gravador gc;
        TGeradorPPAAtualizado ger(Conexao(), 0, gc.Eventos(), Opcoes());
        // The updated generator treats the same bad code differently: no exception leaves it, the
        // caller gets null and the last error holds the message behind a fatal prefix.
        EXPECT_EQ(ger.GerarArquivo(2026, "04", 101, "3550"), nullptr);
        ASSERT_FALSE(gc.erros.empty());
        EXPECT_EQ(gc.erros.back().first, "Erro fatal: '2X' não é um valor inteiro válido");
    }
    // The blanks around 21 belong to the seeded value; other tests rely on them being removed when
    // the code is written.
    Executa("UPDATE TABORGAO SET CODMURAVE = ' 21 ' WHERE PK_TABORGAO = 1");
    // a database failure: a column the descriptor reads is gone
    Executa("ALTER TABLE PLA_CICLOPPA ALTER COLUMN ANO1 TO ANO1_X");
    Gravador gc;
    TGeradorPPAAtualizado ger(Conexao(), 0, gc.Eventos(), Opcoes());
    const auto* linhas = ger.GerarArquivo(2026, "04", 101, "3550");
    // Renames the column back before the checks, as a failure there must not leave the shared
    // database without it.
    Executa("ALTER TABLE PLA_CICLOPPA ALTER COLUMN ANO1_X TO ANO1");
    EXPECT_EQ(linhas, nullptr);
    // Adds up comparison results, 1 for each match. A database failure is to be reported exactly
    // once, not again at each level it passes through.
    int fatais = 0;
    for (const auto& e : gc.erros) fatais += e.first.rfind("Erro fatal: ", 0) == 0;
    EXPECT_EQ(fatais, 1);
    EXPECT_EQ(gc.erros.back().second, kEstadoErroCritico);
    // The step that failed is not closed: no end call follows the fatal error.
    EXPECT_NE(gc.chamadas.back(), "fim");
}

}  // namespace
