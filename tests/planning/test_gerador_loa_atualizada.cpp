// The updated annual budget document on a temporary installation: the document of a period through the shared
// saver against its schema and its golden file, the budget in force (appropriations with their alterations up
// to the end date), the programs' indicators, actions and goals of the plan year, the alteration table with its
// six categories, decrees and totals, the negative declaration, the missing percentage, a year outside the
// plan's cycle and the end date of the period.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "planning/FabricaGeradores.h"
#include "planning/GeradorLOA.h"
#include "planning/GeradorLOAAtualizada.h"
#include "platform/db/DateTime.h"
#include "platform/os/Ambiente.h"
#include "platform/xml/Esquema.h"
#include "shell/SalvaArquivoXML.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::planning;
using namespace std::chrono_literals;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(QVOR_TESTS_DIR) / "planning" / "fixtures";
constexpr const char* kBase = "http://tribunal.test";

class RelogioFixo final : public os::IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override { return std::chrono::sys_days{2027y / 9 / 10}; }
    std::chrono::year_month_day Hoje() const override { return 2027y / 9 / 10; }
};

std::string Desdis(int pk, int db, const char* extra, int empresa, int unidade, const char* programa, int fkPrograma,
                   const char* projativ, const char* dotac, const char* credito) {
    return "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, EMPRESA, FK_TABUNIDADE, PROGRAMA, FK_TABPROGRAMA, FUNCAO, "
           "SUBFUNCAO, PROJATIV, DOTAC, CREDITO) VALUES (" + std::to_string(pk) + ", " + std::to_string(db) + ", " +
           std::to_string(pk) + ", '" + extra + "', " + std::to_string(empresa) + ", " + std::to_string(unidade) +
           ", '" + programa + "', " + std::to_string(fkPrograma) + ", '04', '122', '" + projativ + "', " + dotac +
           ", " + credito + ")";
}

std::string Desald(int pk, int db, int desdis, const char* decreto, int ie, const char* valor, const char* data) {
    return "INSERT INTO DESALD (PK_DESALD, DB, FK_DESDIS, FK_DECRETO, DECRETO, IE, VALOR, DTLAN) VALUES (" +
           std::to_string(pk) + ", " + std::to_string(db) + ", " + std::to_string(desdis) + ", " + decreto + ", " +
           decreto + ", " + std::to_string(ie) + ", " + valor + ", '" + data + "')";
}

// The budget of partition 0 in 2027, its alterations and decrees, and the plan as altered up to 31.08.2027.
// Programs: "0001" (P: an appropriation altered twice by decree 10 and once without decree, and a special
// credit opened by decree 10 and altered without decree), "O'10" (P, a code with an apostrophe, reduced by
// decree 5 whose entry is dated in the year 987, and raised without decree), "0002" (A, an entity without
// court code) and "0004" (blank type, no indicator). The period's entries give each of the six categories a
// total of its own. Rows that must not count: an appropriation without value or alteration, an extra-budget
// one, those of partition 1, entries after the end date (decree 20's, and one of decree 10 which still counts
// in decree 10's own sums).
std::vector<std::string> Orcamento() {
    return {
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (1, 0, 1, 'PREFEITURA', 1, '101')",
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (2, 0, 2, 'FUNDO', 1, NULL)",
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (3, 1, 1, 'OUTRA', 1, '901')",
        "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME, CODMURAVE) VALUES (1, 0, '02', '01', 'GABINETE', '21')",
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, CODMURAVE, FK_TABORGAO) "
        "VALUES (1, 0, '02', '01', '01', '020101', 'GABINETE', '211', 1)",
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, CODMURAVE, FK_TABORGAO) "
        "VALUES (2, 0, '02', '01', '02', '020102', 'APOIO', '212', 1)",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (1, 0, '0001', 'P')",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (2, 0, '0002', 'A')",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (3, 0, 'O''10', 'P')",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (4, 0, '0004', ' ')",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (5, 0, '0005', 'P')",
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (1, 0, '2001')",
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (4, 0, '2003')",
        "INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO) VALUES (1, 0, '04')",
        "INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB, SUBFUNCAO) VALUES (1, 0, '122')",
        "INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DTLEI, PERCE) VALUES (1, 0, '1234', '2026-12-10', 20)",
        "INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DTLEI, PERCE) VALUES (2, 1, '9999', '2026-12-10', 35)",
        // laws: the budget law, the law behind decree 10, the law behind decree 20 (after the period), partition 1's
        "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, DTLEI, LEI_ORCAMENTO) VALUES (1, 0, '1234', '2026-12-10', 'S')",
        "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, DTLEI, LEI_ORCAMENTO) VALUES (2, 0, '55', '2027-02-01', NULL)",
        "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, DTLEI, LEI_ORCAMENTO) VALUES (3, 0, '77', '2027-09-20', 'N')",
        "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, DTLEI, LEI_ORCAMENTO) VALUES (4, 1, '4321', '2026-12-10', 'S')",
        "INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETONUM, DTLAN, HISTORICO, FK_AUTORCAM) "
        "VALUES (1, 0, '10', '2027-03-15', 'SUPLEMENTACAO DA SAUDE', 2)",
        "INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETONUM, DTLAN, HISTORICO, FK_AUTORCAM) "
        "VALUES (2, 0, '5', '2027-06-01', 'REMANEJAMENTO', NULL)",
        "INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETONUM, DTLAN, HISTORICO, FK_AUTORCAM) "
        "VALUES (3, 0, '20', '2027-10-01', 'CREDITO ESPECIAL', 3)",
        // appropriations
        Desdis(1, 0, "N", 1, 1, "0001", 1, "2001", "1000", "'OR'"),
        Desdis(2, 0, "N", 1, 1, "0001", 1, "2002", "0", "'ES'"),
        Desdis(3, 0, "N", 2, 2, "0002", 2, "1001", "250", "NULL"),
        Desdis(4, 0, "N", 1, 1, "O''10", 3, "2003", "99.99", "NULL"),
        Desdis(5, 0, "N", 1, 1, "0004", 4, "2001", "10", "NULL"),
        Desdis(6, 0, "N", 1, 1, "0005", 5, "2001", "0", "NULL"),
        Desdis(7, 1, "N", 1, 1, "0001", 1, "2001", "777", "NULL"),
        Desdis(8, 0, "S", 1, 1, "0001", 1, "2001", "5000", "NULL"),
        // alterations
        Desald(1, 0, 1, "1", 1, "200", "2027-03-15"),
        Desald(2, 0, 2, "1", 2, "300", "2027-03-15"),
        Desald(3, 0, 1, "1", 3, "50", "2027-11-01"),
        Desald(4, 0, 4, "2", 2, "-40", "0987-05-10"),
        Desald(5, 0, 3, "3", 3, "25", "2027-10-01"),
        Desald(6, 0, 1, "NULL", 3, "10", "2027-05-01"),
        Desald(7, 1, 7, "1", 1, "999", "2027-03-15"),
        Desald(8, 0, 4, "NULL", 2, "7", "2027-04-01"),
        Desald(9, 0, 2, "NULL", 1, "3", "2027-04-02"),
        Desald(10, 0, 2, "NULL", 3, "4", "2027-04-03"),
        // revenue forecast and its alterations
        "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EXTRA, TOTOR) VALUES (1, 0, 1, 'N', 5000)",
        "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EXTRA, TOTOR) VALUES (2, 0, 2, 'S', 100)",
        "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EXTRA, TOTOR) VALUES (3, 1, 1, 'N', 9999)",
        "INSERT INTO RECALP (PK_RECALP, DB, FICHA, DTLAN, VALOR) VALUES (1, 0, 1, '2027-04-01', 150)",
        "INSERT INTO RECALP (PK_RECALP, DB, FICHA, DTLAN, VALOR) VALUES (2, 0, 1, '2027-09-15', 70)",
        "INSERT INTO RECALP (PK_RECALP, DB, FICHA, DTLAN, VALOR) VALUES (3, 1, 1, '2027-04-01', 80)",
        // the plan as altered up to the end date: indicators and action goals
        "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, "
        "NUMINDMOV, INDICER_FINAL, INDICEF_FINAL, INDICE1_FINAL, INDICE2_FINAL, INDICE3_FINAL, INDICE4_FINAL) "
        "VALUES (1, 'A', '31.08.2027', 0, '0001', 11, 1.5, 9, 2, 3.25, 4, 5)",
        "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, "
        "NUMINDMOV, INDICER_FINAL, INDICEF_FINAL, INDICE1_FINAL, INDICE2_FINAL, INDICE3_FINAL, INDICE4_FINAL) "
        "VALUES (2, 'A', '31.08.2027', 0, '0002', 21, 7, 8, 1, 1, 1, 1)",
        "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, "
        "NUMINDMOV, INDICER_FINAL, INDICEF_FINAL, INDICE1_FINAL, INDICE2_FINAL, INDICE3_FINAL, INDICE4_FINAL) "
        "VALUES (3, 'A', '31.08.2027', 0, 'O''10', 31, 0.5, 0.75, 0.6, 0.7, 0.8, 0.9)",
        "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, "
        "NUMINDMOV, INDICER_FINAL, INDICEF_FINAL, INDICE1_FINAL, INDICE2_FINAL, INDICE3_FINAL, INDICE4_FINAL) "
        "VALUES (4, 'I', '', 0, '0004', 41, 1, 1, 1, 1, 1, 1)",
        "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, "
        "NUMINDMOV, INDICER_FINAL, INDICEF_FINAL, INDICE1_FINAL, INDICE2_FINAL, INDICE3_FINAL, INDICE4_FINAL) "
        "VALUES (5, 'A', '31.08.2027', 1, '0004', 42, 1, 1, 1, 1, 1, 1)",
        "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, LDO, "
        "FK_TABPROGRAMA, PROGRAMA, EMPRESA, FK_TABUNIDADE, FK_TABPROJATIV, PROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, "
        "ANO1_FINAL, META1_FINAL, META2_FINAL, META3_FINAL, META4_FINAL) "
        "VALUES (1, 'A', '31.08.2027', 0, 'S', 'S', 1, '0001', 1, 1, 1, '2001', 1, 1, 100, 4, 12.5, 6, 7)",
        "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, LDO, "
        "FK_TABPROGRAMA, PROGRAMA, EMPRESA, FK_TABUNIDADE, FK_TABPROJATIV, PROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, "
        "ANO1_FINAL, META1_FINAL, META2_FINAL, META3_FINAL, META4_FINAL) "
        "VALUES (2, 'A', '31.08.2027', 0, 'S', 'S', 3, 'O''10', 1, 1, 4, '2003', 1, 1, 0, 1, 3, NULL, NULL)",
        "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, LDO, "
        "FK_TABPROGRAMA, PROGRAMA, EMPRESA, FK_TABUNIDADE, FK_TABPROJATIV, PROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, "
        "ANO1_FINAL, META1_FINAL, META2_FINAL, META3_FINAL, META4_FINAL) "
        "VALUES (3, 'I', '', 0, 'S', 'S', 1, '0001', 1, 1, 1, '2001', 1, 1, 100, 40, 99, 60, 70)",
    };
}

struct Achado {
    std::string texto;
    int estado;
    bool operator==(const Achado&) const = default;
};

std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GeradorLOAAtualizadaTeste : public ::testing::Test {
protected:
    void SetUp() override {
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        inst = std::make_unique<test::TestInstallation>(o);
        for (const auto& sql : Orcamento()) inst->Fiscal().ExecuteImmediate(sql);
        eventos.OnErro = [this](const std::string& m, int e) { achados.push_back({m, e}); };
        eventos.OnInicioEtapa = [this](const std::string& etapa, int partes) {
            etapas.push_back(etapa + " " + std::to_string(partes));
        };
        eventos.OnFimEtapa = [this] { ++fins; };
        eventos.OnProgresso = [this](int posicao, const std::string& texto, int estado) {
            progressos.push_back(std::to_string(posicao) + "|" + texto + "|" + std::to_string(estado));
        };
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }

    // Runs the generator and answers its lines (null after a failure).
    const TLinhasXML* Roda(TGeradorLOAAtualizada& g, int ano, const std::string& mes) {
        achados.clear();
        etapas.clear();
        progressos.clear();
        fins = 0;
        return g.GerarArquivo(ano, mes, 101, "3550");
    }
    // Runs the generator of partition 0, saves its lines through the shared saver and checks the file against
    // the schema; answers the file's text with its line ends as "\n".
    std::string Gera(int ano, const std::string& mes, const std::string& nome = "loa.xml") {
        TGeradorLOAAtualizada g(inst->Fiscal(), 0, eventos, TOpcoesGerador{kBase, &relogio});
        const auto* linhas = Roda(g, ano, mes);
        if (!linhas) {
            ADD_FAILURE() << "no document" << (achados.empty() ? "" : ": " + achados.back().texto);
            return {};
        }
        std::filesystem::create_directories(pasta);
        shell::OpcoesSalvaArquivoXML o;
        o.versao = "1.0.0.0";
        shell::SalvaArquivoXML(*linhas, pasta / nome, "", o);
        auto esquema =
            xml::EsquemaXML::Carregar(kFixtures / "esquemas", "pecasplanejamento/MURAVE_LOA_ATUALIZADA_2026_A.XSD");
        for (const auto& a : esquema.ValidarArquivo(pasta / nome)) ADD_FAILURE() << nome << ": " << a.linha << ": " << a.mensagem;
        std::string texto = Bytes(pasta / nome);
        std::erase(texto, '\r');
        return texto;
    }
    static std::size_t Pos(const std::string& doc, const std::string& trecho) { return doc.find(trecho); }
    static bool Tem(const std::string& doc, const std::string& trecho) { return doc.find(trecho) != std::string::npos; }

    std::unique_ptr<test::TestInstallation> inst;
    RelogioFixo relogio;
    TEventosLOAAtu eventos;
    std::vector<Achado> achados;
    std::vector<std::string> etapas;
    std::vector<std::string> progressos;  // position|text|status
    int fins = 0;
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("qvor-loa-atu-" + std::to_string(::getpid()));
};

TEST_F(GeradorLOAAtualizadaTeste, DocumentoDoPeriodoValidoIgualAoDeReferencia) {
    const std::string doc = Gera(2027, "08");
    const auto referencia = kFixtures / "golden" / "LOA_ATUALIZADA_ORCAMENTO_2027.XML";
    if (std::getenv("QVOR_ATUALIZA_GOLDEN"))
        std::filesystem::copy_file(pasta / "loa.xml", referencia, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Bytes(pasta / "loa.xml"), Bytes(referencia));

    EXPECT_TRUE(Tem(doc, "../pecasplanejamento/MURAVE_LOA_ATUALIZADA_2027_A.XSD\""));
    EXPECT_TRUE(Tem(doc, "<gen:DataCriacaoXML>2027-09-10</gen:DataCriacaoXML>\n    <gen:MesExercicio>08</gen:MesExercicio>"));
    // the budget law, the law of a decree of the period, the decrees of the period (by kind, then number)
    EXPECT_TRUE(Tem(doc, "<Legislacao Tipo=\"03\">\n      <aux:Numero>1234/2026</aux:Numero>\n    </Legislacao>\n"
                         "    <Legislacao Tipo=\"03\">\n      <aux:Numero>55/2027</aux:Numero>\n    </Legislacao>\n"
                         "    <Legislacao Tipo=\"06\">\n      <aux:Numero>10/2027</aux:Numero>\n    </Legislacao>\n"
                         "    <Legislacao Tipo=\"06\">\n      <aux:Numero>5/2027</aux:Numero>\n    </Legislacao>\n"
                         "    <SumarioLOA>"));
    EXPECT_FALSE(Tem(doc, "77/")) << "a decree after the end of the period brings no law";
    EXPECT_FALSE(Tem(doc, "4321/")) << "partition 1's budget law";
    // the budget in force: 1210.00 + 307.00 + 250.00 + 66.99 + 10.00
    EXPECT_TRUE(Tem(doc, "<QuantidadeProgramas>4</QuantidadeProgramas>\n      <DespesaTotalProgramas>1843.99</DespesaTotalProgramas>\n"
                         "      <DespesaTotalAcoes>1843.99</DespesaTotalAcoes>"));
    // the programs by type descending, then code; the blank type last, as a multi-year program
    const auto p1 = Pos(doc, "<CodigoPrograma>0001<"), p3 = Pos(doc, "<CodigoPrograma>O'10<"),
               p2 = Pos(doc, "<CodigoPrograma>0002<"), p4 = Pos(doc, "<CodigoPrograma>0004<");
    ASSERT_NE(p4, std::string::npos);
    EXPECT_LT(p1, p3);
    EXPECT_LT(p3, p2);
    EXPECT_LT(p2, p4);
    EXPECT_FALSE(Tem(doc, "<CodigoPrograma>0005<")) << "an appropriation without value or alteration";
    EXPECT_LT(Pos(doc, "<ProgramaNaoContinuado>"), p2);
    EXPECT_GT(doc.rfind("<ProgramaContinuadoAnual>"), p2);
    EXPECT_TRUE(Tem(doc, "<CodigoPrograma>0001</CodigoPrograma>\n      <EntidadeOrcamentaria>\n        <gen:Orgao>101</gen:Orgao>\n"
                         "        <gen:UO>21</gen:UO>\n        <gen:UE>211</gen:UE>\n      </EntidadeOrcamentaria>\n"
                         "      <CustoAnualPrograma>1517.00</CustoAnualPrograma>\n      <IndicadorAnual>\n"
                         "        <CodigoIndicador>11</CodigoIndicador>\n        <IndiceRecente>2</IndiceRecente>\n"
                         "        <IndiceFuturo>3.25</IndiceFuturo>"));
    // an annual program takes INR and INF; the program with an apostrophe finds its indicator and its goal
    EXPECT_TRUE(Tem(doc, "<CodigoIndicador>21</CodigoIndicador>\n        <IndiceRecente>7</IndiceRecente>\n"
                         "        <IndiceFuturo>8</IndiceFuturo>"));
    EXPECT_TRUE(Tem(doc, "<CodigoIndicador>31</CodigoIndicador>\n        <IndiceRecente>0.6</IndiceRecente>\n"
                         "        <IndiceFuturo>0.7</IndiceFuturo>"));
    EXPECT_TRUE(Tem(doc, "<CodigoAcao>2003</CodigoAcao>\n        <MFCFAno>\n          <QuantidadeMetaFisica>3</QuantidadeMetaFisica>\n"
                         "          <ValorCustoFinanceiro>66.99</ValorCustoFinanceiro>"));
    // actions: the altered appropriation with the year's goal (META2), the special credit of value 0 with
    // its alteration and no goal
    EXPECT_TRUE(Tem(doc, "<CodigoAcao>2001</CodigoAcao>\n        <MFCFAno>\n          <QuantidadeMetaFisica>12.5</QuantidadeMetaFisica>\n"
                         "          <ValorCustoFinanceiro>1210.00</ValorCustoFinanceiro>"));
    EXPECT_TRUE(Tem(doc, "<CodigoAcao>2002</CodigoAcao>\n        <MFCFAno>\n          <QuantidadeMetaFisica>0</QuantidadeMetaFisica>\n"
                         "          <ValorCustoFinanceiro>307.00</ValorCustoFinanceiro>"));
    // the entity without court code: 0 for the program, -1 for its action
    EXPECT_TRUE(Tem(doc, "<CodigoPrograma>0002</CodigoPrograma>\n      <EntidadeOrcamentaria>\n        <gen:Orgao>0</gen:Orgao>"));
    EXPECT_TRUE(Tem(doc, "<gen:Orgao>-1</gen:Orgao>\n          <gen:UO>21</gen:UO>\n          <gen:UE>212</gen:UE>"));
    // the placeholder indicator of the program without indicators of the period
    EXPECT_TRUE(Tem(doc, "<CodigoPrograma>0004</CodigoPrograma>"));
    EXPECT_TRUE(Tem(doc.substr(p4), "<IndicadorAnual>\n        <CodigoIndicador/>\n        <IndiceRecente>0</IndiceRecente>\n"
                                    "        <IndiceFuturo>0</IndiceFuturo>"));

    // the alteration table: decree 5 (its entry of 987) before decree 10, whose sums take its entry after the
    // end date; the totals take the period's entries of any decree or none
    EXPECT_TRUE(Tem(doc,
                    "<QuadroAnexo18>\n      <ReceitaPrevista>5150.00</ReceitaPrevista>\n"
                    "      <PercentualAutorizadoSuplementacao>20.00</PercentualAutorizadoSuplementacao>\n"
                    "      <DemonstrativoAltOrcam>\n        <Legislacao Tipo=\"06\">\n          <aux:Numero>5/0987</aux:Numero>\n"
                    "        </Legislacao>\n        <Finalidade>REMANEJAMENTO</Finalidade>\n"
                    "        <SuplementacaoAnulacao>40.00</SuplementacaoAnulacao>\n        <SuplementacaoExcesso>0.00</SuplementacaoExcesso>\n"
                    "        <SuplementacaoSuperavit>0.00</SuplementacaoSuperavit>\n        <EspecialAnulacao>0.00</EspecialAnulacao>\n"
                    "        <EspecialExcesso>0.00</EspecialExcesso>\n        <EspecialSuperavit>0.00</EspecialSuperavit>\n"
                    "      </DemonstrativoAltOrcam>\n      <DemonstrativoAltOrcam>\n        <Legislacao Tipo=\"06\">\n"
                    "          <aux:Numero>10/2027</aux:Numero>\n        </Legislacao>\n        <Finalidade>SUPLEMENTACAO DA SAUDE</Finalidade>\n"
                    "        <SuplementacaoAnulacao>200.00</SuplementacaoAnulacao>\n        <SuplementacaoExcesso>0.00</SuplementacaoExcesso>\n"
                    "        <SuplementacaoSuperavit>50.00</SuplementacaoSuperavit>\n        <EspecialAnulacao>0.00</EspecialAnulacao>\n"
                    "        <EspecialExcesso>300.00</EspecialExcesso>\n        <EspecialSuperavit>0.00</EspecialSuperavit>\n"
                    "      </DemonstrativoAltOrcam>\n      <TotalSuplementacaoAnulacao>240.00</TotalSuplementacaoAnulacao>\n"
                    "      <TotalSuplementacaoExcesso>7.00</TotalSuplementacaoExcesso>\n"
                    "      <TotalSuplementacaoSuperavit>10.00</TotalSuplementacaoSuperavit>\n"
                    "      <TotalEspecialAnulacao>3.00</TotalEspecialAnulacao>\n      <TotalEspecialExcesso>300.00</TotalEspecialExcesso>\n"
                    "      <TotalEspecialSuperavit>4.00</TotalEspecialSuperavit>\n    </QuadroAnexo18>"))
        << doc.substr(doc.find("<QuadroAnexo18>"));
    EXPECT_FALSE(Tem(doc, "<aux:Numero>20/")) << "decree 20 has no entry in the period";

    EXPECT_EQ(achados, (std::vector<Achado>{
                           {"Erro: Órgão da Ação 1001 pertencente ao Programa 0002 está inválido", 0},
                           {"ERRO: Tipo do Programa 0004 inválido/vazio!", 0},
                           {"ERRO: Indicador da meta vazio para o Programa 0004", 0},
                       }));
    EXPECT_EQ(etapas, (std::vector<std::string>{"Descritor 1",
                                                "Legislação 4",
                                                "Sumário LOA 3",
                                                "  Quantidade Programas: 4 1",
                                                "  Despesa Total Programas: 1843.99 1",
                                                "  Despesa Total Ações: 1843.99 1",
                                                "Programas LOA 4",
                                                "Quadro Anexo 18 2",
                                                "  Total Suplementação Anulação: 240,00 1",
                                                "  Total Suplementação Excesso: 7,00 1",
                                                "  Total Suplementação Superávit: 10,00 1",
                                                "  Total Especial Anulação: 3,00 1",
                                                "  Total Especial Excesso: 300,00 1",
                                                "  Total Especial Superávit: 4,00 1"}));
    // one part per program; the program without a type (the fourth) reports one more before it is written
    EXPECT_EQ(progressos, (std::vector<std::string>{"1||1", "2||1", "3||1", "4||1", "4||1"}));
}

// An action's court code that is null or only blanks is written -1 with its finding, and the run goes on.
// Program 0002 takes its codes from its first appropriation (one of entity 1, not in force); its action 1001
// is of entity 2.
TEST_F(GeradorLOAAtualizadaTeste, CodigoDaAcaoNuloOuEmBrancoEscreveMenosUm) {
    inst->Fiscal().ExecuteImmediate(Desdis(0, 0, "N", 1, 1, "0002", 2, "1001", "0", "NULL"));
    for (const char* codigo : {"NULL", "'  '"}) {
        SCOPED_TRACE(codigo);
        inst->Fiscal().ExecuteImmediate(std::string("UPDATE TABEMPRESA SET CODMURAVE = ") + codigo +
                                        " WHERE PK_TABEMPRESA = 2");
        const std::string doc = Gera(2027, "08", "codigo.xml");
        EXPECT_TRUE(Tem(doc, "<CodigoPrograma>0002</CodigoPrograma>\n      <EntidadeOrcamentaria>\n"
                             "        <gen:Orgao>101</gen:Orgao>"));
        EXPECT_TRUE(Tem(doc, "<gen:Orgao>-1</gen:Orgao>\n          <gen:UO>21</gen:UO>\n          <gen:UE>212</gen:UE>"));
        ASSERT_FALSE(achados.empty());
        EXPECT_EQ(achados.front().texto, "Erro: Órgão da Ação 1001 pertencente ao Programa 0002 está inválido");
    }
}

// A decree dated on the period's last day counts in the period; one of the next day leaves the negative
// declaration.
TEST_F(GeradorLOAAtualizadaTeste, DecretoDoUltimoDiaDoPeriodoContaNoPeriodo) {
    const struct {
        const char* data;
        bool negativa;
    } casos[] = {{"2026-12-31", false}, {"2027-01-01", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.data);
        inst->Fiscal().ExecuteImmediate(std::string("UPDATE CADDECRETO SET DTLAN = '") + c.data +
                                        "' WHERE PK_CADDECRETO = 1");
        const std::string doc = Gera(2026, "12", "dezembro.xml");
        EXPECT_EQ(Tem(doc, "<DeclaracaoNegativa>"), c.negativa);
        EXPECT_EQ(Tem(doc, "<aux:Numero>10/2026</aux:Numero>"), !c.negativa);
    }
}

// The category of an alteration by its appropriation: supplementary when the appropriation has a value or
// the credit "OR", special when it has none and the credit is blank or "ES", neither for an extraordinary
// credit ("EX"), which also keeps its decree out of the table. Appropriation 2 holds an annulment of 3, an
// excess of 300 and a surplus of 4 of the period; the other entries give the supplementary totals 240, 7, 10.
TEST_F(GeradorLOAAtualizadaTeste, CategoriaDaAlteracaoPeloValorEPeloCredito) {
    const struct {
        const char *dotac, *credito;
        const char* totais;  // the six totals, supplementary then special
    } casos[] = {
        {"0", "'ES'", "240.00|7.00|10.00|3.00|300.00|4.00"},   {"NULL", "NULL", "240.00|7.00|10.00|3.00|300.00|4.00"},
        {"0", "'OR'", "243.00|307.00|14.00|0.00|0.00|0.00"},   {"NULL", "'OR'", "243.00|307.00|14.00|0.00|0.00|0.00"},
        {"5", "'ES'", "243.00|307.00|14.00|0.00|0.00|0.00"},   {"0", "'EX'", "240.00|7.00|10.00|0.00|0.00|0.00"},
    };
    const char* totais[] = {"TotalSuplementacaoAnulacao", "TotalSuplementacaoExcesso", "TotalSuplementacaoSuperavit",
                            "TotalEspecialAnulacao",      "TotalEspecialExcesso",      "TotalEspecialSuperavit"};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.dotac) + " " + c.credito);
        inst->Fiscal().ExecuteImmediate(std::string("UPDATE DESDIS SET DOTAC = ") + c.dotac + ", CREDITO = " +
                                        c.credito + " WHERE PK_DESDIS = 2");
        const std::string doc = Gera(2027, "08", "categorias.xml");
        std::string lidos;
        for (const char* t : totais) {
            const std::string abre = std::string("<") + t + ">";
            const auto p = doc.find(abre);
            ASSERT_NE(p, std::string::npos) << t;
            lidos += (lidos.empty() ? "" : "|") + doc.substr(p + abre.size(), doc.find('<', p + 1) - p - abre.size());
        }
        EXPECT_EQ(lidos, c.totais);
    }
    // decree 5's one entry is on appropriation 4: an extraordinary credit there leaves the decree out
    EXPECT_TRUE(Tem(Gera(2027, "08", "decretos.xml"), "<aux:Numero>5/0987</aux:Numero>"));
    inst->Fiscal().ExecuteImmediate("UPDATE DESDIS SET CREDITO = 'EX' WHERE PK_DESDIS = 4");
    const std::string doc = Gera(2027, "08", "decretos.xml");
    EXPECT_FALSE(Tem(doc, "<aux:Numero>5/0987</aux:Numero>"));
    EXPECT_TRUE(Tem(doc, "<aux:Numero>10/2027</aux:Numero>\n        </Legislacao>"));
}

// No decree up to the end date: the root holds the Descritor and the negative declaration alone, although the
// entity has appropriations.
TEST_F(GeradorLOAAtualizadaTeste, SemDecretoNoPeriodoDeclaracaoNegativa) {
    const std::string doc = Gera(2026, "12", "negativa.xml");
    const auto raiz = Pos(doc, "<LOAAtualizada");
    ASSERT_NE(raiz, std::string::npos);
    const std::string corpo = doc.substr(doc.find('>', raiz) + 1);
    EXPECT_EQ(corpo.substr(0, corpo.find("<Descritor>")), "\n  ");
    EXPECT_EQ(corpo.substr(corpo.find("</Descritor>")),
              "</Descritor>\n  <DeclaracaoNegativa>Nenhum dado a declarar</DeclaracaoNegativa>\n</LOAAtualizada>\n");
    EXPECT_TRUE(Tem(doc, "<gen:MesExercicio>12</gen:MesExercicio>"));
    EXPECT_TRUE(achados.empty());
    EXPECT_EQ(etapas, (std::vector<std::string>{"Descritor 1", "Declaracao Negativa 1"}));
}

TEST_F(GeradorLOAAtualizadaTeste, SemPercentualAvisaEDeixaOElementoVazio) {
    inst->Fiscal().ExecuteImmediate("UPDATE PARAMORC SET PERCE = NULL WHERE DB = 0");
    const std::string doc = Gera(2027, "08", "sem-percentual.xml");
    EXPECT_TRUE(Tem(doc, "<PercentualAutorizadoSuplementacao/>"));
    EXPECT_NE(std::find(achados.begin(), achados.end(),
                        Achado{"Percentual Autorizado para Suplementação não informa!!! Entre no módulo Orçamento > Menu "
                               "Parâmetros > Orçamentário e efetue a correção.",
                               0}),
              achados.end());
}

// An indicator's index in its shortest decimal form, and empty when the plan holds none (program 0001 of
// 2027 takes ANO1 and ANO2).
TEST_F(GeradorLOAAtualizadaTeste, IndiceNaFormaMaisCurtaEVazioQuandoNulo) {
    const struct {
        const char* valor;  // INDICE2_FINAL
        const char* escrito;
    } casos[] = {{"NULL", "<IndiceFuturo/>"}, {"100", "<IndiceFuturo>100</IndiceFuturo>"},
                 {"0.000001", "<IndiceFuturo>0.000001</IndiceFuturo>"}, {"0", "<IndiceFuturo>0</IndiceFuturo>"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        inst->Fiscal().ExecuteImmediate(std::string("UPDATE PLA_PPA_LISTA_METAS_DADOS SET INDICE2_FINAL = ") + c.valor +
                                        " WHERE PROGRAMA = '0001'");
        const std::string doc = Gera(2027, "08", "indices.xml");
        EXPECT_TRUE(Tem(doc, std::string("<CodigoIndicador>11</CodigoIndicador>\n        <IndiceRecente>2</IndiceRecente>\n"
                                         "        ") + c.escrito))
            << doc.substr(doc.find("<CodigoPrograma>0001"), 400);
    }
}

// A year after the plan's cycle: the indices of a multi-year program are "0" and "0" while no action finds
// its goal row; the first that finds one ends the run without a document.
TEST_F(GeradorLOAAtualizadaTeste, AnoForaDoCicloFalhaNaPrimeiraMetaEncontrada) {
    inst->Fiscal().ExecuteImmediate(
        "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, "
        "NUMINDMOV, INDICER_FINAL, INDICEF_FINAL, INDICE1_FINAL, INDICE2_FINAL, INDICE3_FINAL, INDICE4_FINAL) "
        "VALUES (10, 'A', '31.08.2030', 0, '0001', 11, 1.5, 9, 2, 3.25, 4, 5)");
    std::string doc = Gera(2030, "08", "2030.xml");
    EXPECT_TRUE(Tem(doc, "<CodigoIndicador>11</CodigoIndicador>\n        <IndiceRecente>0</IndiceRecente>\n"
                         "        <IndiceFuturo>0</IndiceFuturo>"));
    EXPECT_TRUE(Tem(doc, "MURAVE_LOA_ATUALIZADA_2030_A.XSD"));

    inst->Fiscal().ExecuteImmediate("UPDATE PLA_PPA_LISTA_ACOES_DADOS SET DATA_LISTA = '31.08.2030' WHERE PK_PLA_PPA_LISTA_ACOES_DADOS = 1");
    TGeradorLOAAtualizada g(inst->Fiscal(), 0, eventos, TOpcoesGerador{kBase, &relogio});
    EXPECT_EQ(Roda(g, 2030, "08"), nullptr);
    ASSERT_FALSE(achados.empty());
    EXPECT_EQ(achados.back(), (Achado{"Erro LOA: Field 'META5' not found", 0}));
    EXPECT_EQ(etapas.back(), "Programas LOA 4") << "the run ends inside the programs";
}

// The end date of the period and a month that is not one.
TEST_F(GeradorLOAAtualizadaTeste, DataFimDoPeriodo) {
    struct Caso {
        int ano;
        const char* mes;
        const char* fim;
    };
    for (const Caso& c : {Caso{2027, "04", "30.04.2027"}, Caso{2027, "08", "31.08.2027"}, Caso{2027, "12", "31.12.2027"},
                          Caso{2028, "2", "29.02.2028"}})
        EXPECT_EQ(db::FormatDateDotted(TGeradorLOAAtualizada::DataFim(c.ano, c.mes)), c.fim) << c.mes;
    for (const char* mes : {"", "ab", "13", "0"}) EXPECT_THROW(TGeradorLOAAtualizada::DataFim(2027, mes), std::exception) << mes;

    TGeradorLOAAtualizada g(inst->Fiscal(), 0, eventos, TOpcoesGerador{kBase, &relogio});
    EXPECT_EQ(Roda(g, 2027, "ab"), nullptr);
    EXPECT_EQ(achados, (std::vector<Achado>{{"Erro LOA: Mês de referência inválido: \"ab\" (use 04, 08 ou 12).", 0}}));
    EXPECT_EQ(fins, 0);
}

// A database without the partition structure (partition -1): every statement of both documents runs with no
// partition condition.
TEST_F(GeradorLOAAtualizadaTeste, SemParticaoAsInstrucoesValem) {
    TGeradorLOAAtualizada g(inst->Fiscal(), -1, eventos, TOpcoesGerador{kBase, &relogio});
    EXPECT_NE(Roda(g, 2027, "08"), nullptr) << (achados.empty() ? "" : achados.back().texto);
    TGeradorLOA inicial(inst->Fiscal(), -1, eventos, TOpcoesGerador{kBase, &relogio});
    EXPECT_NO_THROW(inicial.GerarArquivo(2027, 101, "3550"));
}

// The planning screen's updated LOA step takes this generator.
TEST_F(GeradorLOAAtualizadaTeste, FabricaDoProgramaUsaOGerador) {
    auto f = FabricaGeradoresPrograma(TOpcoesGerador{kBase, &relogio});
    auto g = f.LOAAtualizada(inst->Fiscal(), 0, eventos);
    EXPECT_NE(dynamic_cast<TGeradorLOAAtualizada*>(g.get()), nullptr);
}

}  // namespace
