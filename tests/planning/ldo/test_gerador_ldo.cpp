// The two LDO documents on a temporary installation with two partitions: the initial LDO (law, summary,
// goals, prioritised programs, the plan-year column, the failures) and the updated LDO (reference date,
// LDO and altering laws, the choice of the fiscal-goals law, goals, failures), each valid against its
// schema and equal to its golden file.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "DataModules/tdm/BaseDados.h"
#include "planning/FabricaGeradores.h"
#include "planning/ldo/GeradorLDO.h"
#include "planning/ldo/MURAVE_LDO_INICIAL_2011_A.h"
#include "platform/db/DateTime.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/xml/Esquema.h"
#include "shell/SalvaArquivoXML.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::planning;
using namespace std::chrono_literals;

namespace {

[[maybe_unused]] auto* const kAmbiente = testes::RegistraAmbienteQt("test_planning_ldo");

const std::filesystem::path kFixtures = std::filesystem::path(QVOR_TESTS_DIR) / "planning" / "fixtures";
constexpr const char* kBase = "http://tribunal.test";

class RelogioFixo final : public os::IRelogio {
public:
    std::chrono::system_clock::time_point Agora() const override { return std::chrono::sys_days{2026y / 3 / 9}; }
    std::chrono::year_month_day Hoje() const override { return 2026y / 3 / 9; }
};

// Every callback as one line: "inicio <etapa> <partes>", "progresso <pos> <texto> <estado>", "fim",
// "erro <mensagem> <estado>".
struct Gravador {
    std::vector<std::string> chamadas;
    TEventosPlanejamento Eventos() {
        TEventosPlanejamento e;
        e.OnInicioEtapa = [this](const std::string& s, int n) { chamadas.push_back("inicio " + s + " " + std::to_string(n)); };
        e.OnProgresso = [this](int p, const std::string& d, int s) {
            chamadas.push_back("progresso " + std::to_string(p) + " " + d + " " + std::to_string(s));
        };
        e.OnFimEtapa = [this] { chamadas.push_back("fim"); };
        e.OnErro = [this](const std::string& m, int s) { chamadas.push_back("erro " + m + " " + std::to_string(s)); };
        return e;
    }
    std::vector<std::string> Erros() const {
        std::vector<std::string> r;
        for (const auto& c : chamadas)
            if (c.rfind("erro ", 0) == 0) r.push_back(c);
        return r;
    }
    bool Tem(const std::string& c) const { return std::find(chamadas.begin(), chamadas.end(), c) != chamadas.end(); }
};

std::string Junta(const TLinhasXML& l) {
    std::string s;
    for (const auto& x : l) s += x + "\n";
    return s;
}
int Conta(const std::string& s, const std::string& parte) {
    int n = 0;
    for (auto p = s.find(parte); p != std::string::npos; p = s.find(parte, p + 1)) ++n;
    return n;
}
std::string Le(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const char* const kCargaBase[] = {
    "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'PREFEITURA DE TESTE', "
    "'2026', 'SP', '11.222.333/0001-81')",
    "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (2, 1, 1, 'OUTRO CLIENTE', '2026', "
    "'SP', '99.888.777/0001-66')",
    // the LDO law of each partition
    "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI, DTVIG) VALUES (10, 0, '12', 'LDO', 'Aprovada', "
    "'2025-06-30', '2026-01-01')",
    "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI, DTVIG) VALUES (90, 1, '99', 'LDO', 'APROVADA', "
    "'2025-06-30', '2026-01-01')",
    // goal lines: revenue 1000 + 234.5, expense 500, primary -10, nominal none; another partition's and
    // another year's lines and a line of a law of another kind do not count
    "INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (1, 0, 10, 1, 2026, 1000)",
    "INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (2, 0, 10, 15, 2026, 234.5)",
    "INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (3, 0, 10, 17, 2026, 500)",
    "INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (4, 0, 10, 20, 2026, -10)",
    "INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (5, 0, 10, 1, 2027, 7777)",
    "INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (6, 1, 90, 1, 2026, 8888)",
    // debts: funded 300, floating 0.004 (written 0.00, yet not zero)
    "INSERT INTO LDO_MURAVE (PK_LDO_MURAVE, DB, CODIGO, ANO, VALOR) VALUES (1, 0, 1, 2026, 300)",
    "INSERT INTO LDO_MURAVE (PK_LDO_MURAVE, DB, CODIGO, ANO, VALOR) VALUES (2, 0, 2, 2026, 0.004)",
    "INSERT INTO LDO_MURAVE (PK_LDO_MURAVE, DB, CODIGO, ANO, VALOR) VALUES (3, 1, 1, 2026, 5)",
    "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA) VALUES (1, 0, '0001')",
    "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA) VALUES (2, 0, '0002')",
    "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA) VALUES (3, 0, '0003')",
    "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA) VALUES (4, 0, '0004')",
    "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA) VALUES (5, 1, '0005')",
};

// One action line of the plan listing: kind, date, partition, LDO mark, program key, unit, ANO1, ANO2.
std::string Acao(int pk, const char* tipo, const char* data, int db, const char* ldo, int programa, int unidade,
                 const char* ano1, const char* ano2) {
    return "INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, LDO, "
           "FK_TABPROGRAMA, FK_TABUNIDADE, ANO1_FINAL, ANO2_FINAL) VALUES (" +
           std::to_string(pk) + ", '" + tipo + "', '" + data + "', " + std::to_string(db) + ", '" + ldo + "', " +
           std::to_string(programa) + ", " + std::to_string(unidade) + ", " + ano1 + ", " + ano2 + ")";
}

class GeradorLDOTeste : public ::testing::Test {
protected:
    // One installation for the suite (building it is slow); every test starts from the same rows.
    static void SetUpTestSuite() {
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        inst = new test::TestInstallation(o);
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        dm = new datamodules::TDM();
    }
    static void TearDownTestSuite() {
        delete dm;
        dm = nullptr;
        datamodules::DefinirCaminhosPrograma(nullptr);
        delete inst;
        inst = nullptr;
    }
    void SetUp() override {
        for (const char* t : {"CADCLI", "AUTORCAM", "LDO_META", "LDO_MURAVE", "TABPROGRAMA", "PLA_PPA_LEI_ALT",
                              "PLA_PPA_LISTA_ACOES_DADOS"})
            Executa(std::string("DELETE FROM ") + t);
        for (const char* s : kCargaBase) Executa(s);
        // the initial plan: 0002 in two units, 0001, 0003 outside the LDO, 0004 only in 2027 (a null 2026
        // amount), 0005 of the other partition
        for (const auto& s : {Acao(1, "I", "", 0, "S", 2, 1, "100", "0"), Acao(2, "I", "", 0, "S", 2, 2, "5", "0"),
                              Acao(3, "I", "", 0, "S", 1, 1, "50", "0"), Acao(4, "I", "", 0, "N", 3, 1, "70", "70"),
                              Acao(5, "I", "", 0, "S", 4, 1, "NULL", "10"), Acao(6, "I", "", 1, "S", 5, 1, "9", "9"),
                              // the plan as altered up to 31 December 2026: 0003 joins the LDO, 0001 drops out
                              Acao(11, "A", "31.12.2026", 0, "S", 2, 1, "100", "0"),
                              Acao(12, "A", "31.12.2026", 0, "S", 3, 1, "70", "0"),
                              Acao(13, "A", "31.12.2026", 0, "S", 1, 1, "0", "0")})
            Executa(s);
    }
    void Executa(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    TOpcoesGerador Opcoes() { return TOpcoesGerador{kBase, &relogio}; }
    std::string Inicial(int ano, int db = 0) {
        TGeradorLDO g(dm->Conexao, db, grav.Eventos(), Opcoes());
        return Junta(*g.GerarArquivo(ano, 101, "3550"));
    }
    std::string Atualizada(int ano, const char* mes = "12", int db = 0) {
        TGeradorLDOAtualizada g(dm->Conexao, db, grav.Eventos(), Opcoes());
        const auto* l = g.GerarArquivo(ano, mes, 101, "3550");
        return l ? Junta(*l) : std::string("<nenhum>");
    }
    // Saves the lines through the shared saver, validates them against the schema and compares them with
    // the golden file.
    void ConfereArquivo(const TLinhasXML& linhas, const std::string& esquema, const std::string& nome) {
        const auto pasta = std::filesystem::temp_directory_path() / ("qvor-ldo-" + std::to_string(::getpid()));
        std::filesystem::create_directories(pasta);
        shell::OpcoesSalvaArquivoXML o;
        o.versao = "1.0.0.0";
        shell::SalvaArquivoXML(linhas, pasta / nome, "", o);
        auto xsd = xml::EsquemaXML::Carregar(kFixtures / "esquemas", "pecasplanejamento/" + esquema);
        for (const auto& a : xsd.ValidarArquivo(pasta / nome)) ADD_FAILURE() << nome << ": " << a.linha << ": " << a.mensagem;
        const auto referencia = kFixtures / "golden" / nome;
        if (std::getenv("QVOR_ATUALIZA_GOLDEN"))
            std::filesystem::copy_file(pasta / nome, referencia, std::filesystem::copy_options::overwrite_existing);
        EXPECT_EQ(Le(pasta / nome), Le(referencia)) << nome;
        std::filesystem::remove_all(pasta);
    }

    static inline test::TestInstallation* inst = nullptr;
    static inline datamodules::TDM* dm = nullptr;
    RelogioFixo relogio;
    Gravador grav;
};

// ---- the initial LDO ----

TEST_F(GeradorLDOTeste, InicialDoProgramaValidaEIgualAoArquivoDeReferencia) {
    auto f = FabricaGeradoresPrograma(Opcoes());
    auto g = f.LDOInicial(dm->Conexao, 0, grav.Eventos());
    const auto* linhas = g->GerarArquivo(2026, 101, "3550");
    ASSERT_NE(linhas, nullptr);
    const std::string x = Junta(*linhas);
    EXPECT_NE(x.find("../pecasplanejamento/MURAVE_LDO_INICIAL_2026_A.XSD\""), std::string::npos);
    EXPECT_NE(x.find("<gen:TipoDocumento>PLAN-LDO-INICIAL</gen:TipoDocumento>"), std::string::npos);
    EXPECT_NE(x.find("<gen:DataCriacaoXML>2026-03-09</gen:DataCriacaoXML>\n  </Descritor>"), std::string::npos);
    EXPECT_NE(x.find("<aux:Numero>12/2025</aux:Numero>"), std::string::npos);
    EXPECT_NE(x.find("<MetasReceitasAnuais>1234.50</MetasReceitasAnuais>"), std::string::npos);
    EXPECT_NE(x.find("<ResultadoPrimario>-10.00</ResultadoPrimario>"), std::string::npos);
    EXPECT_NE(x.find("<ResultadoNominal>0.00</ResultadoNominal>"), std::string::npos);
    EXPECT_NE(x.find("<MontanteDaDividaFlutuante>0.00</MontanteDaDividaFlutuante>"), std::string::npos);
    // 0002 (two units) once, 0001; not 0003 (outside the LDO), 0004 (2027 only), 0005 (other partition)
    EXPECT_NE(x.find("<QuantidadeProgramas>2</QuantidadeProgramas>"), std::string::npos);
    EXPECT_EQ(Conta(x, "<CodigoPrograma>"), 2);
    EXPECT_LT(x.find("<CodigoPrograma>0001<"), x.find("<CodigoPrograma>0002<"));
    // 0.004 of floating debt is not zero: no alert at all
    EXPECT_TRUE(grav.Erros().empty()) << grav.Erros().front();
    EXPECT_TRUE(grav.Tem("progresso 1 Sumário - Qtd Programas: 2 1"));
    EXPECT_TRUE(grav.Tem("inicio Metas Receitas Anuais: 1234.50 1"));
    EXPECT_TRUE(grav.Tem("inicio Dívida Flutuante: 0.00 1"));
    EXPECT_TRUE(grav.Tem("inicio Programas Priorizados 2"));
    EXPECT_TRUE(grav.Tem("inicio Programa: 0001 1"));
    ConfereArquivo(*linhas, "MURAVE_LDO_INICIAL_2026_A.XSD", "MURAVE_LDO_INICIAL_2026_A.XML");
}

// Rows of partition 0 that point at a program or a law of partition 1 do not count: the joins match DB.
TEST_F(GeradorLDOTeste, InicialJuncoesCasamAParticao) {
    struct Caso {
        std::string sql;
        const char* quantidade;
        const char* receitas;
    } casos[] = {
        {Acao(7, "I", "", 0, "S", 5, 1, "9", "9"), "<QuantidadeProgramas>2</QuantidadeProgramas>",
         "<MetasReceitasAnuais>1234.50</MetasReceitasAnuais>"},
        {"INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (7, 0, 90, 1, 2026, 5000)",
         "<QuantidadeProgramas>2</QuantidadeProgramas>", "<MetasReceitasAnuais>1234.50</MetasReceitasAnuais>"},
    };
    for (const auto& c : casos) {
        SetUp();
        Executa(c.sql);
        const std::string x = Inicial(2026);
        EXPECT_NE(x.find(c.quantidade), std::string::npos) << c.sql;
        EXPECT_NE(x.find(c.receitas), std::string::npos) << c.sql;
        EXPECT_EQ(x.find("<CodigoPrograma>0005<"), std::string::npos) << c.sql;
    }
}

TEST_F(GeradorLDOTeste, InicialLeiAusenteNaoAprovadaOuSemData) {
    struct Caso {
        const char* sql;
        const char* numero;  // nullptr: no Legislacao
        std::vector<std::string> erros;
    };
    const std::string separador = std::string("erro ") + kSeparadorAchado + " 0";
    const Caso casos[] = {
        {"UPDATE AUTORCAM SET FASE = 'aProVaDa' WHERE PK_AUTORCAM = 10", "12/2025", {}},
        // of two LDO laws of the partition the first one (lowest key) is the document's
        {"INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI, DTVIG) VALUES (20, 0, '30', 'LDO', "
         "'EM TRAMITE', '2024-06-30', '2025-01-01')",
         "12/2025", {}},
        {"UPDATE AUTORCAM SET DTLEI = NULL WHERE PK_AUTORCAM = 10", "12/", {}},
        {"UPDATE AUTORCAM SET FASE = 'EM TRAMITE' WHERE PK_AUTORCAM = 10", "12/2025",
         {"erro ERRO CRÍTICO: Lei da LDO Inicial não esta aprovada!!! 0",
          "erro Como Resolver: Módulo PPA > Menu Cadastros Auxiliares > 01 - Lei 0", separador}},
        {"UPDATE AUTORCAM SET TIPOLEI = 'PPA' WHERE PK_AUTORCAM = 10", nullptr,
         // the goal lines belong to a law of another kind now, so the goals are zero as well
         {"erro ERRO CRÍTICO: Lei da LDO não encontrada para o exercício 2026 0",
          "erro Alerta Indicativo: Valores de Metas Fiscais estão zerados. Verifique o cadastro da LDO. 4"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        Executa(c.sql);
        grav.chamadas.clear();
        const std::string x = Inicial(2026);
        if (c.numero) {
            EXPECT_NE(x.find(std::string("<Legislacao Tipo=\"03\">\n      <aux:Numero>") + c.numero + "</aux:Numero>"),
                      std::string::npos) << x;
        } else {
            EXPECT_EQ(x.find("Legislacao"), std::string::npos);
            EXPECT_NE(x.find("<LDOConteudo>\n    <SumarioLDO>"), std::string::npos) << x;
            EXPECT_TRUE(grav.Tem("progresso 1  3"));
        }
        EXPECT_EQ(grav.Erros(), c.erros);
        if (c.erros.size() == 3) {
            EXPECT_TRUE(grav.Tem("progresso 1  0"));
        }
        Executa("UPDATE AUTORCAM SET FASE = 'APROVADA', DTLEI = '2025-06-30', TIPOLEI = 'LDO' WHERE PK_AUTORCAM = 10");
        Executa("DELETE FROM AUTORCAM WHERE PK_AUTORCAM = 20");
    }
}

TEST_F(GeradorLDOTeste, InicialMetasZeradasGeramOsAlertas) {
    const std::string a1 = "erro Alerta Indicativo: Valores de Metas Fiscais estão zerados. Verifique o cadastro da LDO. 4";
    const std::string a2 =
        "erro Alerta Indicativo: Valores da Divida Fundada e/ou Divida Flutuante estão zerados. Verifique o Quadro "
        "MURAVE na LDO. 4";
    Executa("DELETE FROM LDO_META");
    Executa("DELETE FROM LDO_MURAVE");
    std::string x = Inicial(2026);
    EXPECT_EQ(Conta(x, ">0.00</"), 6);
    EXPECT_EQ(grav.Erros(), (std::vector<std::string>{a1, a2}));
    // a revenue goal with a zero expense goal still gives the first alert; debts present give no second
    Executa("INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (1, 0, 10, 1, 2026, 1000)");
    Executa("INSERT INTO LDO_MURAVE (PK_LDO_MURAVE, DB, CODIGO, ANO, VALOR) VALUES (1, 0, 1, 2026, 1)");
    Executa("INSERT INTO LDO_MURAVE (PK_LDO_MURAVE, DB, CODIGO, ANO, VALOR) VALUES (2, 0, 2, 2026, 1)");
    grav.chamadas.clear();
    x = Inicial(2026);
    EXPECT_NE(x.find("<MetasReceitasAnuais>1000.00<"), std::string::npos);
    EXPECT_EQ(grav.Erros(), (std::vector<std::string>{a1}));
    // two debt rows of one code, year and partition end the run as a database error
    Executa("INSERT INTO LDO_MURAVE (PK_LDO_MURAVE, DB, CODIGO, ANO, VALOR) VALUES (3, 0, 1, 2026, 2)");
    TGeradorLDO g(dm->Conexao, 0, grav.Eventos(), Opcoes());
    EXPECT_THROW(g.GerarArquivo(2026, 101, "3550"), db::FbError);
}

// Either annual goal at zero gives the goals' alert, either debt at zero the debts' alert; a partition with
// no client row gives both.
TEST_F(GeradorLDOTeste, InicialCadaMetaZeradaDaSeuAlerta) {
    const std::string a1 = "erro Alerta Indicativo: Valores de Metas Fiscais estão zerados. Verifique o cadastro da LDO. 4";
    const std::string a2 =
        "erro Alerta Indicativo: Valores da Divida Fundada e/ou Divida Flutuante estão zerados. Verifique o Quadro "
        "MURAVE na LDO. 4";
    const struct {
        const char* sql;
        std::vector<std::string> alertas;
    } casos[] = {
        {"DELETE FROM LDO_META WHERE COD IN (1, 15)", {a1}},
        {"DELETE FROM LDO_META WHERE COD = 17", {a1}},
        {"UPDATE LDO_MURAVE SET VALOR = 0 WHERE PK_LDO_MURAVE = 2", {a2}},
        {"DELETE FROM LDO_MURAVE WHERE PK_LDO_MURAVE = 1", {a2}},
        {"DELETE FROM CADCLI WHERE DB = 0", {a1, a2}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        SetUp();
        Executa(c.sql);
        grav.chamadas.clear();
        Inicial(2026);
        EXPECT_EQ(grav.Erros(), c.alertas);
    }
}

// Each goal line counts in the goal of its code only: 1 and 15 revenue, 8 and 17 expense, 20 primary,
// 25 nominal; a line of any other code in none.
TEST_F(GeradorLDOTeste, InicialCadaCodigoDeMetaNaSuaMeta) {
    const char* const metas[] = {"MetasReceitasAnuais", "MetasDespesasAnuais", "ResultadoPrimario", "ResultadoNominal"};
    const struct {
        int cod;
        int meta;  // index into metas; -1: none
    } casos[] = {{1, 0}, {15, 0}, {8, 1}, {17, 1}, {20, 2}, {25, 3}, {2, -1}, {16, -1}, {21, -1}, {24, -1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cod);
        Executa("DELETE FROM LDO_META");
        Executa("INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (1, 0, 10, " +
                std::to_string(c.cod) + ", 2026, 7)");
        const std::string x = Inicial(2026);
        for (int i = 0; i < 4; ++i) {
            const std::string esperado = std::string("<") + metas[i] + ">" + (i == c.meta ? "7.00" : "0.00") + "</";
            EXPECT_NE(x.find(esperado), std::string::npos) << esperado;
        }
    }
}

TEST_F(GeradorLDOTeste, InicialColunaDoAnoDoPlano) {
    // 2027: ANO2_FINAL, where only 0004 and 0003 (outside the LDO) have amounts
    std::string x = Inicial(2027);
    EXPECT_NE(x.find("<QuantidadeProgramas>1</QuantidadeProgramas>"), std::string::npos);
    EXPECT_NE(x.find("<ListaProgramasPriorizados>\n      <CodigoPrograma>0004</CodigoPrograma>\n    </ListaProgramasPriorizados>"),
              std::string::npos) << x;
    // 2029: nothing qualifies; no list, and the step announces 0 parts
    grav.chamadas.clear();
    x = Inicial(2029);
    EXPECT_NE(x.find("<QuantidadeProgramas>0</QuantidadeProgramas>"), std::string::npos);
    EXPECT_EQ(x.find("ListaProgramasPriorizados"), std::string::npos);
    EXPECT_TRUE(grav.Tem("inicio Programas Priorizados 0"));
    // 2030: no column; the run ends at the summary step
    grav.chamadas.clear();
    TGeradorLDO g(dm->Conexao, 0, grav.Eventos(), Opcoes());
    EXPECT_THROW(g.GerarArquivo(2030, 101, "3550"), std::runtime_error);
    ASSERT_GE(grav.chamadas.size(), 2u);
    EXPECT_EQ(grav.chamadas[grav.chamadas.size() - 2], "inicio Sumário LDO 1");
    EXPECT_EQ(grav.chamadas.back(), "fim");
}

// ---- the updated LDO ----

class GeradorLDOAtualizadaTeste : public GeradorLDOTeste {
protected:
    void SetUp() override {
        GeradorLDOTeste::SetUp();
        // two altering laws in force by the end of 2026 (one without number), one later, one of the other
        // partition; the PPA law is never listed
        for (const char* s : {
                 "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI) VALUES (20, 0, '30', 'ALT', "
                 "'EM TRAMITE', '2026-04-10')",
                 "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI) VALUES (21, 0, NULL, 'ALT', "
                 "'APROVADA', NULL)",
                 "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI) VALUES (22, 0, '31', 'ALT', "
                 "'APROVADA', '2027-01-10')",
                 "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI) VALUES (23, 0, '5', 'PPA', "
                 "'APROVADA', '2025-01-10')",
                 "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI) VALUES (91, 1, '77', 'ALT', "
                 "'APROVADA', '2026-01-10')",
                 "INSERT INTO PLA_PPA_LEI_ALT (PK_PLA_PPA_LEI_ALT, DB, FK_AUTORCAM, DATAVIGINI) VALUES (1, 0, 20, "
                 "'2026-05-01')",
                 "INSERT INTO PLA_PPA_LEI_ALT (PK_PLA_PPA_LEI_ALT, DB, FK_AUTORCAM, DATAVIGINI) VALUES (2, 0, 21, "
                 "'2026-12-31')",
                 "INSERT INTO PLA_PPA_LEI_ALT (PK_PLA_PPA_LEI_ALT, DB, FK_AUTORCAM, DATAVIGINI) VALUES (3, 0, 22, "
                 "'2027-01-01')",
                 "INSERT INTO PLA_PPA_LEI_ALT (PK_PLA_PPA_LEI_ALT, DB, FK_AUTORCAM, DATAVIGINI) VALUES (4, 0, 23, "
                 "'2026-01-01')",
                 "INSERT INTO PLA_PPA_LEI_ALT (PK_PLA_PPA_LEI_ALT, DB, FK_AUTORCAM, DATAVIGINI) VALUES (5, 1, 91, "
                 "'2026-01-01')",
                 // the fiscal-goals law: the LDO law itself, in force since 1 January 2026
                 "UPDATE AUTORCAM SET LEIMETALDO = 'S' WHERE PK_AUTORCAM = 10",
             })
            Executa(s);
    }
};

TEST_F(GeradorLDOAtualizadaTeste, DezembroValidaEIgualAoArquivoDeReferencia) {
    EXPECT_EQ(TGeradorLDOAtualizada::DataReferencia(2026, "12"), db::EncodeDate(2026, 12, 31));
    EXPECT_EQ(TGeradorLDOAtualizada::DataReferencia(2028, "04"), db::EncodeDate(2028, 4, 30));
    EXPECT_EQ(TGeradorLDOAtualizada::DataReferencia(2026, "08"), db::EncodeDate(2026, 8, 31));
    auto f = FabricaGeradoresPrograma(Opcoes());
    auto g = f.LDOAtualizada(dm->Conexao, 0, grav.Eventos());
    const auto* linhas = g->GerarArquivo(2026, "12", 101, "3550");
    ASSERT_NE(linhas, nullptr);
    const std::string x = Junta(*linhas);
    EXPECT_NE(x.find("<gen:MesExercicio>12</gen:MesExercicio>"), std::string::npos);
    EXPECT_NE(x.find("../pecasplanejamento/MURAVE_LDO_ATUALIZADA_2026_A.XSD\""), std::string::npos);
    EXPECT_EQ(x.find("DeclaracaoNegativa"), std::string::npos);
    // the LDO law first, then the altering laws in force by 31 December 2026 of the partition
    EXPECT_EQ(Conta(x, "<Legislacao Tipo=\"03\">"), 3);
    EXPECT_LT(x.find("<aux:Numero>12/2025<"), x.find("<aux:Numero>30/2026<"));
    EXPECT_NE(x.find("<aux:Numero>0/2026<"), std::string::npos);
    // the altered plan: 0002 and 0003
    EXPECT_NE(x.find("<QuantidadeProgramas>2</QuantidadeProgramas>"), std::string::npos);
    EXPECT_LT(x.find("<CodigoPrograma>0002<"), x.find("<CodigoPrograma>0003<"));
    EXPECT_EQ(x.find("<CodigoPrograma>0001<"), std::string::npos);
    EXPECT_TRUE(grav.Tem("inicio Metas Fiscais Anuais - Lei n.º : 12/2025 1"));
    EXPECT_TRUE(grav.Tem("progresso 1 Qtd Programas: 2 1"));
    EXPECT_TRUE(grav.Erros().empty());
    ConfereArquivo(*linhas, "MURAVE_LDO_ATUALIZADA_2026_A.XSD", "MURAVE_LDO_ATUALIZADA_2026_A.XML");
}

// A second law of the LDO kind that altered the plan by the period's end is no altering law of this document,
// as a PPA law is none.
TEST_F(GeradorLDOAtualizadaTeste, OutraLeiDaLDONaoEAlteradora) {
    Executa("INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, FASE, DTLEI) VALUES (24, 0, '13', 'LDO', 'APROVADA', "
            "'2026-03-10')");
    Executa("INSERT INTO PLA_PPA_LEI_ALT (PK_PLA_PPA_LEI_ALT, DB, FK_AUTORCAM, DATAVIGINI) VALUES (6, 0, 24, '2026-03-10')");
    const std::string x = Atualizada(2026);
    EXPECT_EQ(x.find("13/2026"), std::string::npos) << x;
    EXPECT_EQ(Conta(x, "<Legislacao Tipo=\"03\">"), 3) << x;
}

TEST_F(GeradorLDOAtualizadaTeste, LeiDaLDOAusenteOuNaoAprovada) {
    Executa("UPDATE AUTORCAM SET FASE = 'EM TRAMITE' WHERE PK_AUTORCAM = 10");
    std::string x = Atualizada(2026);
    const auto erros = grav.Erros();
    ASSERT_GE(erros.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(erros.begin(), erros.begin() + 3)),
              (std::vector<std::string>{"erro ERRO CRÍTICO: Lei do LDO Inicial não esta aprovada!!! 0",
                                        "erro Como Resolver: Módulo PPA/LDO > Menu Cadastros Auxiliares > 01 - Lei 0",
                                        std::string("erro ") + kSeparadorAchado + " 0"}));
    EXPECT_NE(x.find("<aux:Numero>12/2025<"), std::string::npos);
    Executa("UPDATE AUTORCAM SET TIPOLEI = 'XXX' WHERE PK_AUTORCAM = 10");
    grav.chamadas.clear();
    x = Atualizada(2026);
    EXPECT_TRUE(grav.Tem("progresso 1  3"));
    EXPECT_EQ(grav.Erros().front(), "erro ERRO CRÍTICO: Lei da LDO Inicial não encontrado para o exercício 2026 0");
    // the altering laws are still listed, and a law of no plan kind now counts among them
    EXPECT_EQ(x.find("<aux:Numero>12/2025<"), std::string::npos);
    EXPECT_NE(x.find("<aux:Numero>30/2026<"), std::string::npos);
}

TEST_F(GeradorLDOAtualizadaTeste, EscolhaDaLeiDeMetasFiscais) {
    // candidates: 40 (law year 2026, number 50) and 41 (2026, 60) in force; 42 in force only in 2027;
    // 95 of the other partition, the latest and marked
    for (const char* s : {
             "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, DTLEI, DTVIG, LEIMETALDO) VALUES (40, 0, '50', 'MET', "
             "'2026-02-01', '2026-02-01', 'S')",
             "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, DTLEI, DTVIG, LEIMETALDO) VALUES (41, 0, '60', 'MET', "
             "'2026-01-15', '2026-03-01', 'S')",
             "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, DTLEI, DTVIG, LEIMETALDO, LEIVIGMETALDO) VALUES (42, 0, "
             "'70', 'MET', '2026-11-01', '2027-01-01', 'S', 'S')",
             "INSERT INTO AUTORCAM (PK_AUTORCAM, DB, LEI, TIPOLEI, DTLEI, DTVIG, LEIMETALDO, LEIVIGMETALDO) VALUES (95, 1, "
             "'99', 'MET', '2026-12-01', '2026-12-01', 'S', 'S')",
             "INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (40, 0, 40, 1, 2026, 40)",
             "INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (41, 0, 41, 1, 2026, 41)",
             "INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (42, 0, 42, 1, 2026, 42)",
             "INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (95, 0, 95, 1, 2026, 95)",
         })
        Executa(s);
    struct Caso {
        const char* sql;
        const char* lei;
        const char* receitas;
    };
    const Caso casos[] = {
        // unmarked: the later law year (2026 for all three), then the greater number
        {"UPDATE AUTORCAM SET DTLEI = '2025-01-01' WHERE PK_AUTORCAM = 10", "60/2026", "41.00"},
        // an older law marked in force wins over newer unmarked ones
        {"UPDATE AUTORCAM SET LEIVIGMETALDO = 'S' WHERE PK_AUTORCAM = 10", "12/2025", "1234.50"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        Executa(c.sql);
        grav.chamadas.clear();
        const std::string x = Atualizada(2026);
        EXPECT_TRUE(grav.Tem(std::string("inicio Metas Fiscais Anuais - Lei n.º : ") + c.lei + " 1"));
        EXPECT_NE(x.find(std::string("<MetasReceitasAnuais>") + c.receitas + "<"), std::string::npos) << x;
    }
    // no candidate by the end of April: the finding, four zero goals, the first alert, the debts still read
    Executa("UPDATE AUTORCAM SET DTVIG = '2026-05-01' WHERE LEIMETALDO = 'S'");
    grav.chamadas.clear();
    const std::string x = Atualizada(2026, "04");
    EXPECT_TRUE(grav.Tem("inicio Metas Fiscais Anuais - Lei n.º :  1"));
    EXPECT_EQ(grav.Erros(),
              (std::vector<std::string>{"erro ERRO CRÍTICO: Não foi encontrado Lei de Metas Fiscais para o Período!!! 0",
                                        "erro Alerta Indicativo: Valores de Metas Fiscais estão zerados. Verifique o "
                                        "cadastro da LDO. 4"}));
    EXPECT_NE(x.find("<ResultadoNominal>0.00</ResultadoNominal>\n      <MontanteDaDividaFlutuante>0.00"
                     "</MontanteDaDividaFlutuante>\n      <MontanteDaDividaFundada>300.00<"),
              std::string::npos) << x;
    EXPECT_EQ(Conta(x, ">0.00</"), 5);
}

// The two alerts of the goals, each on its own pair of values: a zero revenue or expense goal gives the
// first, a zero funded or floating debt the second.
TEST_F(GeradorLDOAtualizadaTeste, AlertasDeMetasEDividasZeradas) {
    const std::string a1 = "erro Alerta Indicativo: Valores de Metas Fiscais estão zerados. Verifique o cadastro da LDO. 4";
    const std::string a2 =
        "erro Alerta Indicativo: Valores da Divida Fundada e/ou Divida Flutuante estão zerados. Verifique o Quadro "
        "MURAVE na LDO. 4";
    const struct {
        int receitas, despesas, fundada, flutuante;
        std::vector<std::string> alertas;
    } casos[] = {
        {0, 500, 1, 1, {a1}}, {1000, 0, 1, 1, {a1}}, {1000, 500, 0, 1, {a2}},
        {1000, 500, 1, 0, {a2}}, {1000, 500, 1, 1, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.receitas) + " " + std::to_string(c.despesas) + " " + std::to_string(c.fundada) +
                     " " + std::to_string(c.flutuante));
        Executa("DELETE FROM LDO_META");
        Executa("DELETE FROM LDO_MURAVE");
        Executa("INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (1, 0, 10, 1, 2026, " +
                std::to_string(c.receitas) + ")");
        Executa("INSERT INTO LDO_META (PK_LDO_META, DB, FK_AUTORCAM, COD, ANO, VCRRA) VALUES (2, 0, 10, 17, 2026, " +
                std::to_string(c.despesas) + ")");
        Executa("INSERT INTO LDO_MURAVE (PK_LDO_MURAVE, DB, CODIGO, ANO, VALOR) VALUES (1, 0, 1, 2026, " +
                std::to_string(c.fundada) + ")");
        Executa("INSERT INTO LDO_MURAVE (PK_LDO_MURAVE, DB, CODIGO, ANO, VALOR) VALUES (2, 0, 2, 2026, " +
                std::to_string(c.flutuante) + ")");
        grav.chamadas.clear();
        ASSERT_NE(Atualizada(2026), "<nenhum>");
        EXPECT_EQ(grav.Erros(), c.alertas);
    }
}

TEST_F(GeradorLDOAtualizadaTeste, SemDividasEAnoForaDoPlano) {
    Executa("DELETE FROM LDO_MURAVE WHERE DB = 0");
    std::string x = Atualizada(2026);
    EXPECT_EQ(grav.Erros(), (std::vector<std::string>{"erro Alerta Indicativo: Valores da Divida Fundada e/ou Divida "
                                                      "Flutuante estão zerados. Verifique o Quadro MURAVE na LDO. 4"}));
    // 2027 counts by ANO2_FINAL, where the altered plan has nothing
    grav.chamadas.clear();
    x = Atualizada(2027);
    EXPECT_NE(x.find("<QuantidadeProgramas>0</QuantidadeProgramas>"), std::string::npos);
    EXPECT_EQ(x.find("ListaProgramasPriorizados"), std::string::npos);
    grav.chamadas.clear();
    EXPECT_EQ(Atualizada(2030), "<nenhum>");
    ASSERT_FALSE(grav.chamadas.empty());
    EXPECT_EQ(grav.chamadas.back().rfind("erro Erro LDO Atualizada: ", 0), 0u) << grav.chamadas.back();
    EXPECT_EQ(grav.chamadas[grav.chamadas.size() - 2], "fim");
    EXPECT_EQ(grav.chamadas[grav.chamadas.size() - 3], "inicio Sumário LDO 1");
}

// The initial LDO's binding reads its whole numbers through the value conversion: an empty element or a
// text that is no number is the conversion error, never 0.
TEST(VinculoLDOInicial, InteirosLidosComErroDeConversao) {
    namespace ini = qvor::planning::bindings::MURAVE_LDO_INICIAL_2011_A;
    qvor::xml::TXMLDocument documento;
    auto raiz = qvor::xml::GetDocBinding<ini::TXMLLDOInicial_t>(documento, "LDOInicial");
    auto d = raiz.Descritor();
    d.SetAnoExercicio(2026);
    EXPECT_EQ(d.AnoExercicio(), 2026);
    for (const char* texto : {"", "ABCD", "20X6"}) {
        d.WriteText("gen:AnoExercicio", texto);
        EXPECT_THROW((void)d.AnoExercicio(), qvor::xml::ErroConversao) << "[" << texto << "]";
    }
}

}  // namespace
