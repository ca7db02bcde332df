// The initial annual budget document on a temporary installation: the document through the shared saver
// against its schema and its golden file, the order of the two program kinds, the totals, the findings of
// the programs and of the LDO consistency check, the plan year's indices and goals, the law's failure forms
// and the empty budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "planning/FabricaGeradores.h"
#include "planning/GeradorLOA.h"
#include "planning/ProgramasLOA.h"
#include "planning/xml/RaizesLOA.h"
#include "platform/db/Query.h"
#include "platform/os/ErroConversao.h"
#include "platform/os/Ambiente.h"
#include "platform/xml/Esquema.h"
#include "shell/SalvaArquivoXML.h"
#include "support/ConsultaTeste.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::planning;
using namespace std::chrono_literals;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(QVOR_TESTS_DIR) / "planning" / "fixtures";
constexpr const char* kBase = "http://tribunal.test";

class RelogioFixo final : public os::IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override { return std::chrono::sys_days{2026y / 11 / 20}; }
    std::chrono::year_month_day Hoje() const override { return 2026y / 11 / 20; }
};

// A budget of partition 0 with four programs: "0001" (type P: an action with a plan goal, one with a zero
// appropriation), "O'10" (type P, a code with an apostrophe, an indicator coded 0), "0002" (type A, an
// action the plan lacks) and "0004" (blank type, no indicator); partition 1 holds rows that must not count.
std::vector<std::string> Orcamento() {
    return {
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (1, 0, 1, 'PREFEITURA', 1, '101')",
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (2, 1, 1, 'OUTRA', 1, '901')",
        "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME, CODMURAVE) VALUES (1, 0, '02', '01', 'GABINETE', '21')",
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, CODMURAVE, FK_TABORGAO) "
        "VALUES (1, 0, '02', '01', '01', '020101', 'GABINETE', '211', 1)",
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, CODMURAVE, FK_TABORGAO) "
        "VALUES (2, 0, '02', '01', '02', '020102', 'APOIO', '212', 1)",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (1, 0, '0001', 'P')",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (2, 0, '0002', 'A')",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (3, 0, 'O''10', 'P')",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (4, 0, '0004', ' ')",
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (1, 0, '2001')",
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (2, 0, '2002')",
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (3, 0, '1001')",
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV) VALUES (4, 0, '2003')",
        "INSERT INTO TABACAO (PK_TABACAO, DB, FK_TABPROJATIV) VALUES (1, 0, 1)",
        "INSERT INTO TABACAO (PK_TABACAO, DB, FK_TABPROJATIV) VALUES (2, 0, 2)",
        "INSERT INTO TABACAO (PK_TABACAO, DB, FK_TABPROJATIV) VALUES (3, 0, 3)",
        "INSERT INTO TABACAO (PK_TABACAO, DB, FK_TABPROJATIV) VALUES (4, 0, 4)",
        "INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO) VALUES (1, 0, '04')",
        "INSERT INTO TABSUBFUNCAO (PK_TABSUBFUNCAO, DB, SUBFUNCAO) VALUES (1, 0, '122')",
        "INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DTLEI) VALUES (1, 0, '1234', '2026-12-10')",
        "INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DTLEI) VALUES (2, 1, '9999', '2026-12-10')",
        // budget lines: FICHA, program, action, unit, appropriation
        "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, FICHA, CODLO, PROGRAMA, FK_TABPROGRAMA, FK_TABACAO, PROJATIV, "
        "FK_TABUNIDADE, FUNCAO, SUBFUNCAO, FK_TABFUNCAO, FK_TABSUBFUNCAO, DOTAC) "
        "VALUES (1, 0, 1, 1, '020101', '0001', 1, 1, '2001', 1, '04', '122', 1, 1, 1000.50)",
        "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, FICHA, CODLO, PROGRAMA, FK_TABPROGRAMA, FK_TABACAO, PROJATIV, "
        "FK_TABUNIDADE, FUNCAO, SUBFUNCAO, FK_TABFUNCAO, FK_TABSUBFUNCAO, DOTAC) "
        "VALUES (2, 0, 1, 2, '020101', '0001', 1, 2, '2002', 1, '04', '122', 1, 1, 0)",
        "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, FICHA, CODLO, PROGRAMA, FK_TABPROGRAMA, FK_TABACAO, PROJATIV, "
        "FK_TABUNIDADE, FUNCAO, SUBFUNCAO, FK_TABFUNCAO, FK_TABSUBFUNCAO, DOTAC) "
        "VALUES (3, 0, 1, 3, '020102', '0002', 2, 3, '1001', 2, '04', '122', 1, 1, 250)",
        "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, FICHA, CODLO, PROGRAMA, FK_TABPROGRAMA, FK_TABACAO, PROJATIV, "
        "FK_TABUNIDADE, FUNCAO, SUBFUNCAO, FK_TABFUNCAO, FK_TABSUBFUNCAO, DOTAC) "
        "VALUES (4, 0, 1, 4, '020101', 'O''10', 3, 4, '2003', 1, '04', '122', 1, 1, 99.99)",
        "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, FICHA, CODLO, PROGRAMA, FK_TABPROGRAMA, FK_TABACAO, PROJATIV, "
        "FK_TABUNIDADE, FUNCAO, SUBFUNCAO, FK_TABFUNCAO, FK_TABSUBFUNCAO, DOTAC) "
        "VALUES (5, 0, 1, 5, '020101', '0004', 4, 1, '2001', 1, '04', '122', 1, 1, 10)",
        "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, FICHA, CODLO, PROGRAMA, FK_TABPROGRAMA, FK_TABACAO, PROJATIV, "
        "FK_TABUNIDADE, FUNCAO, SUBFUNCAO, FK_TABFUNCAO, FK_TABSUBFUNCAO, DOTAC) "
        "VALUES (6, 1, 1, 1, '020101', '0009', 1, 1, '2001', 1, '04', '122', 1, 1, 777)",
        // the plan's indicators (as first approved)
        "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, "
        "NUMINDMOV, INDICER_FINAL, INDICEF_FINAL, INDICE1_FINAL, INDICE2_FINAL, INDICE3_FINAL, INDICE4_FINAL) "
        "VALUES (1, 'I', '', 0, '0001', 11, 1.5, 9, 2, 3.25, 4, 5)",
        "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, "
        "NUMINDMOV, INDICER_FINAL, INDICEF_FINAL, INDICE1_FINAL, INDICE2_FINAL, INDICE3_FINAL, INDICE4_FINAL) "
        "VALUES (2, 'I', '', 0, '0002', 21, 7, 8, 1, 1, 1, 1)",
        "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, "
        "NUMINDMOV, INDICER_FINAL, INDICEF_FINAL, INDICE1_FINAL, INDICE2_FINAL, INDICE3_FINAL, INDICE4_FINAL) "
        "VALUES (3, 'I', '', 0, 'O''10', 0, 0.5, 0.75, 0.6, 0.7, 0.8, 0.9)",
        "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, "
        "NUMINDMOV, INDICER_FINAL, INDICEF_FINAL, INDICE1_FINAL, INDICE2_FINAL, INDICE3_FINAL, INDICE4_FINAL) "
        "VALUES (4, 'I', '', 1, '0004', 41, 1, 1, 1, 1, 1, 1)",
        "INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, "
        "NUMINDMOV, INDICER_FINAL, INDICEF_FINAL, INDICE1_FINAL, INDICE2_FINAL, INDICE3_FINAL, INDICE4_FINAL) "
        "VALUES (5, 'A', '31.08.2027', 0, '0004', 42, 1, 1, 1, 1, 1, 1)",
        // the plan's actions: 0001/2001 in the LDO with goals, O'10/2003 in the LDO without an amount in year 1
        "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, LDO, "
        "FK_TABPROGRAMA, PROGRAMA, EMPRESA, FK_TABUNIDADE, FK_TABPROJATIV, PROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, "
        "ANO1_FINAL, META1_FINAL, META2_FINAL, META3_FINAL, META4_FINAL) "
        "VALUES (1, 'I', '', 0, 'S', 'S', 1, '0001', 1, 1, 1, '2001', 1, 1, 100, 4, 12.5, 6, 7)",
        "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, LDO, "
        "FK_TABPROGRAMA, PROGRAMA, EMPRESA, FK_TABUNIDADE, FK_TABPROJATIV, PROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, "
        "ANO1_FINAL, META1_FINAL, META2_FINAL, META3_FINAL, META4_FINAL) "
        "VALUES (2, 'I', '', 0, 'S', 'S', 3, 'O''10', 1, 1, 4, '2003', 1, 1, 0, 1, 3, NULL, NULL)",
    };
}

struct Achado {
    std::string texto;
    int estado;
    bool operator==(const Achado&) const = default;
};

class GeradorLOAInicial : public ::testing::Test {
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
        eventos.OnProgresso = [this](int posicao, const std::string& texto, int estado) {
            progressos.push_back(std::to_string(posicao) + "|" + texto + "|" + std::to_string(estado));
        };
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }

    // Runs the generator of partition 0 and saves its lines through the shared saver; answers the file's text
    // with its line ends as "\n".
    std::string Gera(int ano, const std::string& nome = "loa.xml") {
        achados.clear();
        etapas.clear();
        progressos.clear();
        TGeradorLOA g(inst->Fiscal(), 0, eventos, TOpcoesGerador{kBase, &relogio});
        const auto* linhas = g.GerarArquivo(ano, 101, "3550");
        EXPECT_NE(linhas, nullptr);
        std::filesystem::create_directories(pasta);
        shell::OpcoesSalvaArquivoXML o;
        o.versao = "1.0.0.0";
        shell::SalvaArquivoXML(*linhas, pasta / nome, "", o);
        auto esquema = xml::EsquemaXML::Carregar(kFixtures / "esquemas", "pecasplanejamento/MURAVE_LOA_INICIAL_2026_A.XSD");
        for (const auto& a : esquema.ValidarArquivo(pasta / nome)) ADD_FAILURE() << nome << ": " << a.linha << ": " << a.mensagem;
        std::ifstream in(pasta / nome, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        std::string texto = s.str();
        std::erase(texto, '\r');
        return texto;
    }
    static std::size_t Pos(const std::string& doc, const std::string& trecho) { return doc.find(trecho); }

    std::unique_ptr<test::TestInstallation> inst;
    RelogioFixo relogio;
    TEventosLOA eventos;
    std::vector<Achado> achados;
    std::vector<std::string> etapas;
    std::vector<std::string> progressos;  // position|text|status
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("qvor-loa-" + std::to_string(::getpid()));
};

TEST_F(GeradorLOAInicial, DocumentoValidoIgualAoDeReferenciaComProgramasNaOrdemDosTipos) {
    const std::string doc = Gera(2027);
    const auto referencia = kFixtures / "golden" / "LOA_INICIAL_ORCAMENTO_2027.XML";
    if (std::getenv("QVOR_ATUALIZA_GOLDEN")) std::filesystem::copy_file(pasta / "loa.xml", referencia,
                                                                        std::filesystem::copy_options::overwrite_existing);
    auto bytes = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(bytes(pasta / "loa.xml"), bytes(referencia));

    EXPECT_NE(Pos(doc, "../pecasplanejamento/MURAVE_LOA_INICIAL_2026_A.XSD\""), std::string::npos);
    EXPECT_NE(Pos(doc, "<Legislacao Tipo=\"03\">"), std::string::npos);
    EXPECT_NE(Pos(doc, "<aux:Numero>1234/2026</aux:Numero>"), std::string::npos);
    // partition 1's line of 777.00 does not count
    EXPECT_NE(Pos(doc, "<QuantidadeProgramas>4</QuantidadeProgramas>"), std::string::npos);
    EXPECT_NE(Pos(doc, "<DespesaTotalProgramas>1360.49</DespesaTotalProgramas>"), std::string::npos);
    EXPECT_NE(Pos(doc, "<DespesaTotalAcoes>1360.49</DespesaTotalAcoes>"), std::string::npos);
    // type P first (by code), then type A, then the blank type written as a multi-year program
    const auto p1 = Pos(doc, "<CodigoPrograma>0001<"), p3 = Pos(doc, "<CodigoPrograma>O'10<"),
               p2 = Pos(doc, "<CodigoPrograma>0002<"), p4 = Pos(doc, "<CodigoPrograma>0004<");
    ASSERT_NE(p4, std::string::npos);
    EXPECT_LT(p1, p3);
    EXPECT_LT(p3, p2);
    EXPECT_LT(p2, p4);
    EXPECT_LT(Pos(doc, "<ProgramaNaoContinuado>"), p2);
    EXPECT_GT(doc.rfind("<ProgramaContinuadoAnual>"), p2);
    // the zero appropriation is not written; the plan's goal of the year (META2) and "0" where the plan lacks it
    EXPECT_EQ(Pos(doc, "<CodigoAcao>2002<"), std::string::npos);
    EXPECT_NE(Pos(doc, "<QuantidadeMetaFisica>12.5</QuantidadeMetaFisica>"), std::string::npos);
    EXPECT_NE(Pos(doc, "<CodigoAcao>2003</CodigoAcao>\n        <MFCFAno>\n          <QuantidadeMetaFisica>3<"),
              std::string::npos)
        << "the program with an apostrophe finds its own action goal";
    EXPECT_NE(Pos(doc, "<CodigoAcao>1001</CodigoAcao>\n        <MFCFAno>\n          <QuantidadeMetaFisica>0<"),
              std::string::npos);

    const std::vector<Achado> esperados = {
        {"ERRO: Código do Indicador inválido no Programa O'10", 0},
        {"ERRO: Tipo do Programa 0004 inválido/vazio!", 0},
        {"ERRO: Indicador da meta vazio para o Programa 0004", 0},
        {"Alerta Indicativo: Programa 0002 não cadastrado na LDO! (Módulo PPA/LDO > Cadastrar e Importar para LDO).", 4},
        {"Alerta Indicativo: Programa 0004 não cadastrado na LDO! (Módulo PPA/LDO > Cadastrar e Importar para LDO).", 4},
        {kSeparadorAchadoLongo, 0},
        {"Alerta Indicativo: Funcional da Ficha 2 não consta na LDO do exercício! (Empresa: 1, CODLO: 020101)", 4},
        {"Alerta Indicativo: Funcional da Ficha 3 não consta na LDO do exercício! (Empresa: 1, CODLO: 020102)", 4},
        {"Alerta Indicativo: Funcional da Ficha 4 não consta na LDO do exercício! (Empresa: 1, CODLO: 020101)", 4},
        {"Alerta Indicativo: Funcional da Ficha 5 não consta na LDO do exercício! (Empresa: 1, CODLO: 020101)", 4},
        {" ", 6},
        {"Solução 1: Ajustar PPA/LDO Inicial com a LOA (Caso a Lei PPA/LDO Inicial estiver correta com o cadastro do "
         "sistema efetue a solução 2)",
         6},
        {"Solução 2: A Atualização do PPA/LDO com a LOA através de Lei de alteração resolverá a inconsistência e será "
         "compatibilizado quando enviado a planejamento atualizado do 1º quadrimestre",
         6},
        {"Obs: Este alerta interno do QVOR e não impede o armazenamento", 4},
        {kSeparadorAchadoLongo, 4},
    };
    EXPECT_EQ(achados, esperados);
    EXPECT_EQ(etapas, (std::vector<std::string>{"Descritor 1", "Legislação 1", "Sumário LOA 1", "Programas LOA 4"}));
    // one part per program; the program without a type (the fourth) reports one more before it is written
    EXPECT_EQ(progressos, (std::vector<std::string>{"1||1", "2||1", "3||1", "4||1", "4||1"}));

    // the same document without the alerts: every budget line covered by the LDO
    inst->Fiscal().ExecuteImmediate("UPDATE PLA_PPA_LISTA_ACOES_DADOS SET ANO1_FINAL = 1");
    for (int k : {2, 3, 5})
        inst->Fiscal().ExecuteImmediate(
            "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, LDO, "
            "FK_TABPROGRAMA, PROGRAMA, EMPRESA, FK_TABUNIDADE, FK_TABPROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, ANO1_FINAL) "
            "SELECT " + std::to_string(100 + k) + ", 'I', '', 0, 'S', D.FK_TABPROGRAMA, D.PROGRAMA, D.EMPRESA, "
            "D.FK_TABUNIDADE, A.FK_TABPROJATIV, D.FK_TABFUNCAO, D.FK_TABSUBFUNCAO, 1 FROM DESORC D "
            "JOIN TABACAO A ON A.PK_TABACAO = D.FK_TABACAO WHERE D.PK_DESORC = " + std::to_string(k));
    EXPECT_EQ(Gera(2027, "sem-alertas.xml"), doc);
    for (const auto& a : achados) EXPECT_NE(a.estado, kEstadoAlerta) << a.texto;
}

// The plan year: the goal column META1 to META4 by year index (META1 outside the cycle) and the indices of
// a multi-year program by the index rule; an annual program's indices do not follow the year.
TEST_F(GeradorLOAInicial, IndicesEMetasPeloAnoDoPlano) {
    struct Caso {
        int ano;
        const char* indicesP;  // program 0001 (type P)
        const char* meta;      // action 0001/2001
    };
    const Caso casos[] = {
        {2026, "<IndiceRecente>1.5</IndiceRecente>\n        <IndiceFuturo>2</IndiceFuturo>", "4"},
        {2027, "<IndiceRecente>2</IndiceRecente>\n        <IndiceFuturo>3.25</IndiceFuturo>", "12.5"},
        {2029, "<IndiceRecente>4</IndiceRecente>\n        <IndiceFuturo>5</IndiceFuturo>", "7"},
        {2030, "<IndiceRecente>0</IndiceRecente>\n        <IndiceFuturo>0</IndiceFuturo>", "4"},
        {2025, "<IndiceRecente>0</IndiceRecente>\n        <IndiceFuturo>0</IndiceFuturo>", "4"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ano);
        const std::string doc = Gera(c.ano);
        const auto p1 = Pos(doc, "<CodigoPrograma>0001<");
        EXPECT_EQ(Pos(doc, c.indicesP), doc.find("<IndiceRecente>", p1));
        EXPECT_NE(Pos(doc, std::string("<QuantidadeMetaFisica>") + c.meta + "</QuantidadeMetaFisica>"), std::string::npos);
        EXPECT_NE(Pos(doc, "<CodigoIndicador>21</CodigoIndicador>\n        <IndiceRecente>7</IndiceRecente>\n"
                           "        <IndiceFuturo>8</IndiceFuturo>"),
                  std::string::npos);
        EXPECT_NE(Pos(doc, "<gen:AnoExercicio>" + std::to_string(c.ano) + "<"), std::string::npos);
        EXPECT_NE(Pos(doc, "MURAVE_LOA_INICIAL_2026_A.XSD"), std::string::npos);
    }
}

// Only an action with a positive appropriation is written; its program is written and counted whatever the
// appropriation (program 0002 has the one action 1001).
TEST_F(GeradorLOAInicial, AcaoSomenteComDotacaoPositiva) {
    const struct {
        const char* dotac;
        bool escrita;
        const char* custo;
    } casos[] = {{"-0.01", false, "-0.01"}, {"-250", false, "-250.00"}, {"0.01", true, "0.01"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dotac);
        inst->Fiscal().ExecuteImmediate(std::string("UPDATE DESORC SET DOTAC = ") + c.dotac + " WHERE PK_DESORC = 3");
        const std::string doc = Gera(2027);
        EXPECT_NE(Pos(doc, "<QuantidadeProgramas>4</QuantidadeProgramas>"), std::string::npos);
        const auto p2 = Pos(doc, "<CodigoPrograma>0002<");
        ASSERT_NE(p2, std::string::npos);
        EXPECT_EQ(doc.find("<CustoAnualPrograma>", p2), Pos(doc, std::string("<CustoAnualPrograma>") + c.custo + "<"));
        EXPECT_EQ(Pos(doc, "<CodigoAcao>1001<") != std::string::npos, c.escrita);
    }
}

// Program codes equal but for trailing blanks are one program, as the database groups the budget lines: the
// program written with a blank at the end (its first line's text) keeps the plan's indicator and goal of
// "0001" and its actions, and the plan's indicator listed under "0002 " belongs to program "0002".
TEST_F(GeradorLOAInicial, CodigoDoProgramaComBrancoFinalAchaIndicadoresAcoesEMetas) {
    inst->Fiscal().ExecuteImmediate(
        "INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, FICHA, CODLO, PROGRAMA, FK_TABPROGRAMA, FK_TABACAO, PROJATIV, "
        "FK_TABUNIDADE, FUNCAO, SUBFUNCAO, FK_TABFUNCAO, FK_TABSUBFUNCAO, DOTAC) "
        "VALUES (7, 0, 1, 7, '000001', '0001 ', 1, 1, '2001', 1, '04', '122', 1, 1, 5)");
    inst->Fiscal().ExecuteImmediate("UPDATE PLA_PPA_LISTA_METAS_DADOS SET PROGRAMA = '0002 ' WHERE PROGRAMA = '0002'");
    const std::string doc = Gera(2027);
    const auto p1 = Pos(doc, "<CodigoPrograma>0001 </CodigoPrograma>");
    ASSERT_NE(p1, std::string::npos) << doc;
    const auto fim1 = doc.find("</ProgramaContinuadoAnual>", p1);
    EXPECT_LT(doc.find("<CodigoIndicador>11</CodigoIndicador>", p1), fim1);
    const auto acao = doc.find("<CodigoAcao>2001</CodigoAcao>", p1);
    EXPECT_LT(acao, fim1);
    EXPECT_EQ(acao, doc.find("<CodigoAcao>2001</CodigoAcao>\n        <MFCFAno>\n          <QuantidadeMetaFisica>12.5<"
                             "/QuantidadeMetaFisica>\n          <ValorCustoFinanceiro>1005.50<",
                             p1));
    const auto p2 = Pos(doc, "<CodigoPrograma>0002</CodigoPrograma>");
    ASSERT_NE(p2, std::string::npos);
    EXPECT_LT(doc.find("<CodigoIndicador>21</CodigoIndicador>", p2), doc.find("</ProgramaNaoContinuado>", p2));
    std::vector<std::string> semIndicador;
    for (const auto& a : achados)
        if (a.texto.starts_with("ERRO: Indicador da meta vazio")) semIndicador.push_back(a.texto);
    EXPECT_EQ(semIndicador, std::vector<std::string>{"ERRO: Indicador da meta vazio para o Programa 0004"});
}

// The LDO coverage of program 0001 and of its sheet 1 by the plan's one action line of that program: each
// value the two checks compare, changed alone on that line, uncovers the sheet, and those the program check
// compares uncover the program too.
TEST_F(GeradorLOAInicial, CoberturaDaLDOPorCadaValorComparado) {
    const struct {
        const char* mudanca;  // SET clause on the plan's action line 1 (program 0001, action 2001)
        bool programa, ficha;
    } casos[] = {
        {"LDO = 'S'", false, false},         {"LDO = 'N'", true, true},          {"FK_TABPROGRAMA = 3", true, true},
        {"DB = 1", true, true},              {"PROGRAMA = '0009'", true, true},   {"EMPRESA = 2", false, true},
        {"FK_TABUNIDADE = 2", false, true},  {"FK_TABPROJATIV = 2", false, true}, {"FK_TABFUNCAO = 2", false, true},
        {"FK_TABSUBFUNCAO = 2", false, true}, {"ANO1_FINAL = 0", false, true},    {"ANO2_FINAL = 0", false, false},
    };
    const auto tem = [this](const std::string& texto) {
        return std::any_of(achados.begin(), achados.end(), [&](const Achado& a) { return a.texto == texto; });
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mudanca);
        auto& f = inst->Fiscal();
        f.ExecuteImmediate("DELETE FROM PLA_PPA_LISTA_ACOES_DADOS WHERE PK_PLA_PPA_LISTA_ACOES_DADOS = 1");
        f.ExecuteImmediate(
            "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, LDO, "
            "FK_TABPROGRAMA, PROGRAMA, EMPRESA, FK_TABUNIDADE, FK_TABPROJATIV, PROJATIV, FK_TABFUNCAO, FK_TABSUBFUNCAO, "
            "ANO1_FINAL, ANO2_FINAL, META1_FINAL, META2_FINAL, META3_FINAL, META4_FINAL) "
            "VALUES (1, 'I', '', 0, 'S', 'S', 1, '0001', 1, 1, 1, '2001', 1, 1, 100, 100, 4, 12.5, 6, 7)");
        f.ExecuteImmediate(std::string("UPDATE PLA_PPA_LISTA_ACOES_DADOS SET ") + c.mudanca +
                           " WHERE PK_PLA_PPA_LISTA_ACOES_DADOS = 1");
        Gera(2027);
        EXPECT_EQ(tem("Alerta Indicativo: Programa 0001 não cadastrado na LDO! (Módulo PPA/LDO > Cadastrar e Importar "
                      "para LDO)."),
                  c.programa);
        EXPECT_EQ(tem("Alerta Indicativo: Funcional da Ficha 1 não consta na LDO do exercício! (Empresa: 1, CODLO: "
                      "020101)"),
                  c.ficha);
    }
}

TEST_F(GeradorLOAInicial, LeiAusenteOuInvalidaEOrcamentoVazio) {
    inst->Fiscal().ExecuteImmediate("UPDATE PARAMORC SET DTLEI = NULL WHERE DB = 0");
    std::string doc = Gera(2027);
    EXPECT_NE(Pos(doc, "<Legislacao Tipo=\"03\">\n      <aux:Numero/>"), std::string::npos) << doc.substr(0, 900);
    EXPECT_EQ(std::vector<Achado>(achados.begin(), achados.begin() + 3),
              (std::vector<Achado>{{"ERRO CRÍTICO: Lei do LOA Inicial Inválida!!!", 0},
                                   {"Como Resolver: Módulo Orçamento > Menu (06) - Parâmetros > 06.02 - Orçamentário", 0},
                                   {kSeparadorAchado, 0}}));
    ASSERT_FALSE(progressos.empty());
    EXPECT_EQ(progressos.front(), "1||0");

    inst->Fiscal().ExecuteImmediate("DELETE FROM PARAMORC WHERE DB = 0");
    inst->Fiscal().ExecuteImmediate("DELETE FROM DESORC WHERE DB = 0");
    doc = Gera(2027);
    EXPECT_EQ(Pos(doc, "Legislacao"), std::string::npos);
    EXPECT_NE(Pos(doc, "<QuantidadeProgramas>0</QuantidadeProgramas>\n      <DespesaTotalProgramas>0.00</DespesaTotalProgramas>\n"
                       "      <DespesaTotalAcoes>0.00</DespesaTotalAcoes>"),
              std::string::npos);
    EXPECT_EQ(Pos(doc, "<ProgramaContinuadoAnual>"), std::string::npos);
    EXPECT_EQ(Pos(doc, "<ProgramaNaoContinuado>"), std::string::npos);
    EXPECT_EQ(achados, (std::vector<Achado>{
                           {"ERRO CRÍTICO: Lei da LOA não cadastrada! .", 0},
                           {"Como Resolver: Módulo Orçamento > Menu (06) - Parâmetros > 06.02 - Orçamentário", 0}}));
}

// The organ's court code as the programs and actions read it: a whole number is written, a null one as 0,
// and a text that is not a whole number stops the run with a conversion error and no document.
TEST_F(GeradorLOAInicial, CodigoDoOrgaoInteiroNuloOuInvalido) {
    struct Caso {
        const char* codigo;  // the SQL value of TABORGAO.CODMURAVE
        const char* escrito;  // nullptr: the conversion error
    };
    const Caso casos[] = {{"'21'", "21"}, {"NULL", "0"}, {"'2X'", nullptr}, {"'1.5'", nullptr}, {"'A'", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        inst->Fiscal().ExecuteImmediate(std::string("UPDATE TABORGAO SET CODMURAVE = ") + c.codigo +
                                        " WHERE PK_TABORGAO = 1");
        if (c.escrito) {
            const std::string doc = Gera(2027);
            EXPECT_NE(Pos(doc, std::string("<gen:Orgao>101</gen:Orgao>\n        <gen:UO>") + c.escrito + "</gen:UO>"),
                      std::string::npos);
            continue;
        }
        TGeradorLOA g(inst->Fiscal(), 0, eventos, TOpcoesGerador{kBase, &relogio});
        try {
            g.GerarArquivo(2027, 101, "3550");
            ADD_FAILURE() << "no conversion error";
        } catch (const os::ErroConversao& e) {
            const std::string lido = std::string(c.codigo).substr(1, std::strlen(c.codigo) - 2);
            EXPECT_EQ(e.TextoLido(), lido);
            EXPECT_EQ(std::string(e.what()), "'" + lido + "' não é um valor inteiro válido");
        }
    }
}

// The program's own generators: the planning screen's LOA initial step takes this generator.
TEST_F(GeradorLOAInicial, FabricaDoProgramaUsaOGerador) {
    auto f = FabricaGeradoresPrograma(TOpcoesGerador{kBase, &relogio});
    auto g = f.LOAInicial(inst->Fiscal(), 0, eventos);
    EXPECT_NE(dynamic_cast<TGeradorLOA*>(g.get()), nullptr);
}

// The program list and the LDO coverage check against the correlated forms they replace (a first line looked
// up per group; the plan's listing called per budget line): the same rows in the same order, with and without
// the partition filter, on budget lines that hold every case those forms tell apart: a program code under two
// kinds and two program keys, null kinds, codes and program keys, a code with a trailing blank, ties and a null
// in CODLO, a null appropriation, lines of another or of no partition, an LDO line marked "N", one of the
// altered list, one of no partition and one reached only through a null program code.
namespace {

std::string ProgramasCorrelacionado(const std::function<std::string(const char*)>& filtra) {
    return "SELECT X.PROGRAMA, X.TIPO, X.TOTALPROG, E.CODMURAVE AS ORGAO, O.CODMURAVE AS UO, U.CODMURAVE AS UE "
           "FROM (SELECT D.PROGRAMA, P.TIPO, SUM(D.DOTAC) AS TOTALPROG, "
           "  (SELECT FIRST 1 D2.PK_DESORC FROM DESORC D2 JOIN TABPROGRAMA P2 ON P2.PK_TABPROGRAMA = D2.FK_TABPROGRAMA "
           "   WHERE D2.PROGRAMA IS NOT DISTINCT FROM D.PROGRAMA AND P2.TIPO IS NOT DISTINCT FROM P.TIPO" +
           filtra("D2") +
           "   ORDER BY D2.CODLO, D2.PK_DESORC) AS PK_LINHA "
           "  FROM DESORC D JOIN TABPROGRAMA P ON P.PK_TABPROGRAMA = D.FK_TABPROGRAMA WHERE 1 = 1" + filtra("D") +
           "  GROUP BY D.PROGRAMA, P.TIPO) X "
           "LEFT JOIN DESORC L ON L.PK_DESORC = X.PK_LINHA "
           "LEFT JOIN TABEMPRESA E ON E.EMPRESA = L.EMPRESA" + filtra("E") +
           " LEFT JOIN TABUNIDADE U ON U.PK_TABUNIDADE = L.FK_TABUNIDADE" + filtra("U") +
           " LEFT JOIN TABORGAO O ON O.PK_TABORGAO = U.FK_TABORGAO" + filtra("O") +
           " ORDER BY X.TIPO DESC NULLS LAST, 4, 5, 6, X.PROGRAMA";
}

std::string ForaDaLDOPorLinha(const std::function<std::string(const char*)>& filtra) {
    return "SELECT DISTINCT D.PROGRAMA FROM DESORC D WHERE 1 = 1" + filtra("D") +
           " AND NOT EXISTS (SELECT 1 FROM PLA_PPA_LISTA_ACOES(:TIPO, :DATA, D.PROGRAMA) L WHERE L.LDO = 'S' "
           "AND L.FK_TABPROGRAMA = D.FK_TABPROGRAMA AND L.DB IS NOT DISTINCT FROM D.DB) ORDER BY D.PROGRAMA";
}

// Every row of the statement, each as its columns' texts ("<null>" for a null), in the order read.
std::vector<std::string> Linhas(db::Connection& c, const std::string& sql) {
    db::Query q(c);
    q.SetSQL(sql);
    if (q.FindParam("TIPO")) q.ParamByName("TIPO").SetString("I");
    if (q.FindParam("DATA")) q.ParamByName("DATA").SetString("");
    q.Open();
    return test::LinhasComoTexto(q);
}

}  // namespace

TEST_F(GeradorLOAInicial, ProgramasECoberturaDaLDOComoNasFormasCorrelacionadas) {
    const char* linhas[] = {
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, CODMURAVE) VALUES (3, 0, 2, 'CAMARA', 2, '102')",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (101, 0, '0001', 'P')",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (102, 0, '0001', 'A')",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (103, 0, '0002', NULL)",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (104, 0, '0002', NULL)",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (105, 0, NULL, 'P')",
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, TIPO) VALUES (106, 0, '0003', 'P')",
    };
    // budget lines: key, partition, entity, CODLO, program code, program key, unit, appropriation
    const char* orcamento[] = {
        "110, 0, 1, '020102', '0001', 101, 2, 10",     "111, 0, 1, '020101', '0001', 101, 1, 20",
        "112, 0, 1, '020101', '0001', 101, 2, 30",     "113, 0, 1, NULL, '0001', 102, 2, 40",
        "114, 0, 1, '000001', '0001', 102, 1, 50",     "115, 0, 1, '030000', '0002', 103, 1, 60",
        "116, 0, 2, '010000', '0002', 104, 2, 70",     "117, 0, 1, '5', NULL, 105, 1, 80",
        "118, 0, 1, '4', NULL, 105, 2, NULL",          "119, 0, 1, '000009', '0001 ', 101, 2, 90",
        "120, 0, 1, '000000', '0009', NULL, 1, 100",   "121, 1, 1, '000000', '0001', 101, 1, 110",
        "122, NULL, 1, '000000', '0003', 106, 1, 120", "123, 0, 1, '000002', '0003', 106, 2, 130",
        "124, 0, 1, '1', NULL, 106, 1, 5",             "125, NULL, 2, '000000', NULL, 105, 2, 7",
    };
    // the plan's action lines: key, kind, date, partition, LDO, program key, program code
    const char* plano[] = {
        "101, 'I', '', 0, 'S', 101, '0001'",   "102, 'I', '', 0, 'N', 103, '0002'",
        "103, 'I', '', 0, 'S', 105, 'XXXX'",   "104, 'I', '', NULL, 'S', 106, '0003'",
        "105, 'A', '31.08.2026', 0, 'S', 102, '0001'", "106, 'I', '', 0, 'S', 104, '0002 '",
    };
    auto& c = inst->Fiscal();
    for (const char* sql : linhas) c.ExecuteImmediate(sql);
    for (const char* v : orcamento)
        c.ExecuteImmediate(std::string("INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, CODLO, PROGRAMA, FK_TABPROGRAMA, "
                                       "FK_TABUNIDADE, DOTAC) VALUES (") + v + ")");
    for (const char* v : plano)
        c.ExecuteImmediate(std::string("INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, "
                                       "DATA_LISTA, DB, LDO, FK_TABPROGRAMA, PROGRAMA) VALUES (") + v + ")");

    using Filtro = std::function<std::string(const char*)>;
    const std::pair<const char*, Filtro> filtros[] = {
        {"partition 0", [](const char* a) { return std::string(" AND ") + a + ".DB = 0 "; }},
        {"no partition", [](const char*) { return std::string(); }},
    };
    for (const auto& [nome, filtra] : filtros) {
        SCOPED_TRACE(nome);
        // codes equal but for trailing blanks group together in both; which of the texts the old form gave
        // was the engine's pick, the new one writes the group's first line's text
        const auto semBrancos = [](std::vector<std::string> v) {
            for (auto& l : v)
                for (std::size_t p; (p = l.find(" ]")) != std::string::npos;) l.erase(p, 1);
            return v;
        };
        const auto programas = Linhas(c, SqlProgramasLOA(filtra));
        EXPECT_EQ(semBrancos(programas), semBrancos(Linhas(c, ProgramasCorrelacionado(filtra))));
        const auto foraDaLDO = Linhas(c, SqlProgramasForaDaLDO(filtra));
        EXPECT_EQ(foraDaLDO, Linhas(c, ForaDaLDOPorLinha(filtra)));
        if (std::string(nome) == "partition 0") {
            // the first line by CODLO: 0001/A from its null CODLO (unit 212), the null code from CODLO '1'
            EXPECT_NE(std::find(programas.begin(), programas.end(), "[0001]|[A]|[90]|[101]|[21]|[212]"),
                      programas.end());
            EXPECT_NE(std::find(programas.begin(), programas.end(), "<null>|[P]|[85]|[101]|[21]|[211]"),
                      programas.end());
            EXPECT_NE(std::find(programas.begin(), programas.end(), "[0001 ]|[P]|[1150.5]|[101]|[21]|[212]"),
                      programas.end());
            EXPECT_EQ(foraDaLDO, (std::vector<std::string>{"<null>", "[0001]", "[0002]", "[0003]", "[0004]", "[0009]"}));
        }
    }
}

// The updated document's binding: the content's children in the element order whatever order they are
// filled in, the decree's law inside the alteration table and the descriptor's month after the base fields.
TEST(BindingLOAAtualizada, FilhosNaOrdemDosElementos) {
    namespace A = bindings::MURAVE_LOA_ATUALIZADA_2026_A;
    xml::TXMLDocument doc;
    auto raiz = A::GetLOAAtualizada(doc);
    auto d = raiz.Descritor();
    d.SetAnoExercicio(2027);
    d.SetMesExercicio("08");
    auto c = raiz.LOAConteudoAtualizado();
    auto leg = c.Legislacao().Add();
    leg.SetTipo("06");
    leg.SetNumero("12/2027");
    c.SumarioLOA().SetQuantidadeProgramas(1);
    auto p = c.ProgramaNaoContinuado().Add();
    p.SetCodigoPrograma("0002");
    p.EntidadeOrcamentaria().SetOrgao(-1);
    auto q = c.QuadroAnexo18();
    q.SetReceitaPrevista("10.00");
    q.SetPercentualAutorizadoSuplementacao("");
    auto dem = q.DemonstrativoAltOrcam().Add();
    dem.Legislacao().SetNumero("5/0987");
    dem.SetEspecialSuperavit("1.50");
    EXPECT_EQ(d.MesExercicio(), "08");
    EXPECT_EQ(p.EntidadeOrcamentaria().Orgao(), -1);
    std::string texto;
    for (const auto& l : doc.Linhas()) texto += l + "\n";
    std::vector<std::string> ordem = {"<gen:AnoExercicio>", "<gen:MesExercicio>", "<LOAConteudoAtualizado>",
                                      "<Legislacao Tipo=\"06\">", "<SumarioLOA>", "<ProgramaNaoContinuado>",
                                      "<QuadroAnexo18>", "<ReceitaPrevista>", "<PercentualAutorizadoSuplementacao",
                                      "<DemonstrativoAltOrcam>", "<aux:Numero>5/0987", "<EspecialSuperavit>1.50"};
    std::size_t pos = 0;
    for (const auto& o : ordem) {
        const auto achado = texto.find(o, pos);
        ASSERT_NE(achado, std::string::npos) << o << "\n" << texto;
        pos = achado;
    }
}

}  // namespace
